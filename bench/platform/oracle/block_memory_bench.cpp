// A client of the engine running one anonymous block of 1, 10,000, 32,000 and 100,000 statements
// (inserts, one a line, and a delete of them at the end), each in a process of its own on a data
// directory made once. "peak_mb" is the process's peak resident memory, the block's text that
// the client holds among it ("text_mb"); "holding_mb" is the peak of the same process that holds
// the text and opens its session but runs nothing. "ratio_to_1" is the peak over the one of a
// block of one statement, and "bytes_per_statement" what each statement adds to the peak beyond
// the process that holds its text. The goal: the peak does not follow the block's length.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/platform/oracle/peak_memory.h"
#include "bench/platform/oracle/temporary_folder.h"
#include "platform/oracle/server.h"

namespace {

// A data directory holding the table the blocks fill, made in a process of its own.
class Directory {
  public:
    Directory() {
        bench::peakMegabytesOf([this] {
            ora::Session session(ora::Installation::create(data()));
            session.execute("CREATE TABLE ZELNA.T (ID NUMBER(10), NOME VARCHAR2(20))");
        });
    }

    std::string data() const { return folder_.path() + "/data"; }

  private:
    bench::TemporaryFolder folder_{"zelna-block-bench"};
};

Directory& directory() {
    static Directory made;
    return made;
}

std::string blockOf(int statements) {
    std::string text;
    text.reserve(static_cast<std::size_t>(statements) * 64 + 32);
    text += "BEGIN\n";
    for (int i = 1; i < statements; ++i)
        text += "  INSERT INTO ZELNA.T VALUES (" + std::to_string(i) + ", 'linha " +
                std::to_string(i) + "');\n";
    return text + "  DELETE FROM ZELNA.T;\nEND;\n";
}

double onePeakMegabytes = 0;

void ClientRunsABlock(benchmark::State& state) {
    const int statements = static_cast<int>(state.range(0));
    const std::string path = directory().data();
    double peak = 0, holding = 0;
    for (auto _ : state) {
        holding = bench::peakMegabytesOf([&] {
            const std::string text = blockOf(statements);
            ora::Session session(ora::Installation::open(path));
            benchmark::DoNotOptimize(text.data());
        });
        peak = bench::peakMegabytesOf([&] {
            const std::string text = blockOf(statements);
            ora::Session session(ora::Installation::open(path));
            session.execute(text);
        });
    }
    state.counters["peak_mb"] = peak;
    state.counters["holding_mb"] = holding;
    state.counters["text_mb"] = static_cast<double>(blockOf(statements).size()) / (1 << 20);
    if (statements == 1) {
        onePeakMegabytes = peak;
        return;
    }
    if (onePeakMegabytes > 0) {
        state.counters["ratio_to_1"] = peak / onePeakMegabytes;
        state.counters["bytes_per_statement"] = (peak - holding) * (1 << 20) / statements;
    }
}
BENCHMARK(ClientRunsABlock)
    ->Arg(1)
    ->Arg(10000)
    ->Arg(32000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
