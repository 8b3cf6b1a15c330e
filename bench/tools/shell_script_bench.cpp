// zelna-sql running a script that holds one block of 1,000, 8,000, 10,000, 32,000 and 100,000
// statements, one a line: the time follows the script's length, so "ratio_to_1000" stays close to
// the block's length over 1,000 and "per_statement_ratio" close to 1, and the memory does not, so
// "rss_ratio_to_1" (the process's peak resident memory, "peak_mb", over that of a block of one
// statement) stays close to 1. Each run is a whole shell process on a data directory made once;
// the block's inserts are deleted at its end. The time ratios are of the times less that of a
// block of one statement, the shell's start and end.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/platform/oracle/peak_memory.h"
#include "bench/platform/oracle/temporary_folder.h"

namespace {

class Scripts {
  public:
    Scripts() {
        std::ofstream(folder_.path() + "/table.sql")
            << "CREATE TABLE ZELNA.T (ID NUMBER(10), NOME VARCHAR2(20));\n";
        shell("--init " + folder_.path() + "/data " + folder_.path() + "/table.sql");
    }
    // The script of a block of `statements` inserts, written once.
    std::string block(int statements) {
        std::string path = folder_.path() + "/block" + std::to_string(statements) + ".sql";
        if (std::filesystem::exists(path))
            return path;
        std::ofstream out(path);
        out << "BEGIN\n";
        for (int i = 1; i < statements; ++i)
            out << "  INSERT INTO ZELNA.T VALUES (" << i << ", 'linha " << i << "');\n";
        out << "  DELETE FROM ZELNA.T;\nEND;\n/\n";
        return path;
    }

    // The shell's peak resident memory in megabytes.
    double run(const std::string& script) {
        return bench::peakMegabytesOfProgram({ZELNA_SQL, folder_.path() + "/data", script});
    }

  private:
    static void shell(const std::string& arguments) {
        const std::string command = "'" ZELNA_SQL "' " + arguments + " > /dev/null";
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("zelna-sql failed: " + command);
    }

    bench::TemporaryFolder folder_{"zelna-shell-bench"};
};

Scripts& scripts() {
    static Scripts made;
    return made;
}

double startSeconds = 0;     // a block of one statement
double baselineSeconds = 0;  // a block of 1,000, less the start
double startPeak = 0;        // the peak of a block of one statement

void ShellRunsABlock(benchmark::State& state) {
    const int statements = static_cast<int>(state.range(0));
    const std::string script = scripts().block(statements);
    double seconds = 0, peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = scripts().run(script);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds /= static_cast<double>(state.iterations());
    state.counters["seconds"] = seconds;
    state.counters["peak_mb"] = peak;
    if (statements == 1) {
        startSeconds = seconds;
        startPeak = peak;
        return;
    }
    state.counters["rss_ratio_to_1"] = peak / startPeak;
    const double reading = seconds - startSeconds;
    if (statements == 1000)
        baselineSeconds = reading;
    if (baselineSeconds > 0) {
        state.counters["ratio_to_1000"] = reading / baselineSeconds;
        state.counters["per_statement_ratio"] = reading / baselineSeconds * 1000 / statements;
    }
}
BENCHMARK(ShellRunsABlock)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(10000)
    ->Arg(32000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
