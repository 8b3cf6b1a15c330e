// zelna-sql running a script that holds one block of 1,000, 8,000 and 32,000 statements, one a
// line: the time follows the script's length, so "ratio_to_1000" stays close to the block's length
// over 1,000 and "per_statement_ratio" close to 1. Each run is a whole shell process on a data
// directory made once; the block's inserts are deleted at its end. The ratios are of the times
// less that of a block of one statement, the shell's start and end.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

class Scripts {
  public:
    Scripts() {
        char name[] = "/tmp/zelna-shell-bench-XXXXXX";
        if (!::mkdtemp(name))
            throw std::runtime_error("cannot make a folder");
        root_ = name;
        std::ofstream(root_ + "/table.sql")
            << "CREATE TABLE ZELNA.T (ID NUMBER(10), NOME VARCHAR2(20));\n";
        shell("--init " + root_ + "/data " + root_ + "/table.sql");
    }
    ~Scripts() { std::filesystem::remove_all(root_); }
    Scripts(const Scripts&) = delete;
    Scripts& operator=(const Scripts&) = delete;

    // The script of a block of `statements` inserts, written once.
    std::string block(int statements) {
        std::string path = root_ + "/block" + std::to_string(statements) + ".sql";
        if (std::filesystem::exists(path))
            return path;
        std::ofstream out(path);
        out << "BEGIN\n";
        for (int i = 1; i < statements; ++i)
            out << "  INSERT INTO ZELNA.T VALUES (" << i << ", 'linha " << i << "');\n";
        out << "  DELETE FROM ZELNA.T;\nEND;\n/\n";
        return path;
    }

    void run(const std::string& script) { shell(root_ + "/data " + script); }

  private:
    static void shell(const std::string& arguments) {
        const std::string command = "'" ZELNA_SQL "' " + arguments + " > /dev/null";
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("zelna-sql failed: " + command);
    }

    std::string root_;
};

Scripts& scripts() {
    static Scripts made;
    return made;
}

double startSeconds = 0;     // a block of one statement
double baselineSeconds = 0;  // a block of 1,000, less the start

void ShellRunsABlock(benchmark::State& state) {
    const int statements = static_cast<int>(state.range(0));
    const std::string script = scripts().block(statements);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scripts().run(script);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds /= static_cast<double>(state.iterations());
    state.counters["seconds"] = seconds;
    if (statements == 1) {
        startSeconds = seconds;
        return;
    }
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
    ->Arg(32000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
