// zelna-sql running a script that holds one block of 1, 1,000, 8,000, 10,000, 32,000 and 100,000
// statements (inserts and updates of literals, one a line): the time follows the script's length,
// so "ratio_to_1000" stays close to the block's length over 1,000 and "per_statement_ratio" close
// to 1, and the memory does not, so "rss_ratio_to_1" (the process's peak resident memory,
// "peak_mb", over that of a block of one statement of the same shape) stays close to 1. The
// memory is measured in the other shapes a shell user meets too: the block read from the standard
// input, a COMMIT after its first statement (what follows it is read ahead of running it), the
// whole block on one line, and a block of procedure calls. Each run is a whole shell process on a
// data directory made once; the block's rows are deleted at its end. The time ratios are of the
// times less that of a block of one statement, the shell's start and end.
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

enum Shape { kLines, kStandardInput, kAfterCommit, kOneLine, kCalls };

class Scripts {
  public:
    Scripts() {
        std::ofstream(folder_.path() + "/table.sql")
            << "CREATE TABLE ZELNA.T (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20));\n";
        shell("--init " + folder_.path() + "/data " + folder_.path() + "/table.sql");
    }
    // The script of a block of `statements` in the shape, written once.
    std::string block(int statements, Shape shape) {
        if (shape == kStandardInput)
            shape = kLines;
        std::string path = folder_.path() + "/block" + std::to_string(shape) + "-" +
                           std::to_string(statements) + ".sql";
        if (std::filesystem::exists(path))
            return path;
        const char* const between = shape == kOneLine ? " " : "\n  ";
        std::ofstream out(path);
        out << "BEGIN" << between;
        for (int i = 1; i < statements; ++i) {
            if (shape == kCalls)
                out << "ZELNA.PKG_ZELNA.SET_PROGRAMA(" << i << ");";
            else if (i % 2)
                out << "INSERT INTO ZELNA.T VALUES (" << i << ", 'linha " << i << "');";
            else
                out << "UPDATE ZELNA.T SET NOME = 'nova " << i << "' WHERE ID = " << i - 1 << ";";
            out << (i == 1 && shape == kAfterCommit ? between + std::string("COMMIT;") : "")
                << between;
        }
        out << "DELETE FROM ZELNA.T;" << (shape == kOneLine ? " " : "\n") << "END;\n/\n";
        return path;
    }

    // The shell's peak resident memory in megabytes.
    double run(const std::string& script, Shape shape) {
        if (shape == kStandardInput)
            return bench::peakMegabytesOfProgram({ZELNA_SQL, folder_.path() + "/data"}, script);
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

double startSeconds = 0;       // a block of one statement
double baselineSeconds = 0;    // a block of 1,000, less the start
double startPeak[kCalls + 1];  // the peak of a block of one statement of each shape

void ShellRunsABlock(benchmark::State& state) {
    const int statements = static_cast<int>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    const std::string script = scripts().block(statements, shape);
    double seconds = 0, peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = scripts().run(script, shape);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds /= static_cast<double>(state.iterations());
    state.counters["seconds"] = seconds;
    state.counters["peak_mb"] = peak;
    if (statements == 1) {
        startPeak[shape] = peak;
        if (shape == kLines)
            startSeconds = seconds;
        return;
    }
    state.counters["rss_ratio_to_1"] = peak / startPeak[shape];
    if (shape != kLines)
        return;
    const double reading = seconds - startSeconds;
    if (statements == 1000)
        baselineSeconds = reading;
    if (baselineSeconds > 0) {
        state.counters["ratio_to_1000"] = reading / baselineSeconds;
        state.counters["per_statement_ratio"] = reading / baselineSeconds * 1000 / statements;
    }
}
BENCHMARK(ShellRunsABlock)
    ->ArgNames({"statements", "shape"})
    ->ArgsProduct({{1, 1000, 8000, 10000, 32000, 100000}, {kLines}})
    ->ArgsProduct({{1, 10000, 32000, 100000}, {kStandardInput, kAfterCommit, kOneLine, kCalls}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
