// Reading a bank 341 CNAB400 return file of 100,000 titles into a file object, beside a plain
// loop that reads the same file's lines. Reports both times per title and their ratio.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <string>

#include "bankslip/wz_cobranca.h"

namespace {

// Detail records only; the file also has a header and a trailer, making 100,002 lines.
constexpr int kTitles = 100000;

std::string blankRecord() {
    return std::string(400, ' ');
}

// Positions are 1-based and the text overwrites exactly its own length. For example, putAt(line,
// 395, "000001") fills columns 395 to 400 and the record stays 400 characters long.
void putAt(std::string& line, int from, const std::string& text) {
    line.replace(static_cast<std::size_t>(from - 1), text.size(), text);
}

// Left zero padding, so zeroFilled(42, 6) gives "000042".
std::string zeroFilled(long long value, int width) {
    std::string digits = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

// The return file, laid out at the positions of the bank's record.
struct ReturnFile {
    // dir is declared before path, so it is constructed first and path can use it. The file goes
    // away with the directory when this object is destroyed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("retorno.ret"));

    ReturnFile() {
        // Binary mode keeps the "\r\n" line ends exactly as written.
        std::ofstream out(path.toStdString(), std::ios::binary);
        std::string header = blankRecord();
        putAt(header, 1, "02RETORNO01COBRANCA");
        putAt(header, 47, "FRIGORIFICO ZELNA LTDA");
        putAt(header, 77, "341BANCO ITAU S.A.");
        putAt(header, 95, "150325");
        putAt(header, 109, "00042");
        putAt(header, 395, "000001");
        out << header << "\r\n";
        for (int i = 0; i < kTitles; ++i) {
            std::string d = blankRecord();
            putAt(d, 1, "10212345678000190005700123457");
            putAt(d, 38, "PED-" + std::to_string(i));
            putAt(d, 63, zeroFilled(i, 8));
            putAt(d, 83, "109");
            // Every third title gets I02 and a zero date at column 296, and the others get I06
            // with a date, so both kinds of record are read.
            putAt(d, 108, i % 3 == 0 ? "I02" : "I06");
            for (int from : {153, 176, 215, 228, 241, 267, 280})
                putAt(d, from, zeroFilled(i % 100000 + from, 13));
            putAt(d, 174, "01");
            putAt(d, 296, i % 3 == 0 ? "000000" : "130325");
            putAt(d, 325, "SACADO " + std::to_string(i));
            // The header is sequence 1, so detail i is i + 2 and the trailer is kTitles + 2.
            putAt(d, 395, zeroFilled(i + 2, 6));
            out << d << "\r\n";
        }
        std::string trailer = blankRecord();
        putAt(trailer, 1, "9201341");
        putAt(trailer, 395, zeroFilled(kTitles + 2, 6));
        out << trailer << "\r\n";
    }
};

ReturnFile& sharedReturnFile() {
    // A function-local static, so the file is written once, on first use, and both benchmarks read
    // the same file. Each benchmark fetches it before its timing starts.
    static ReturnFile file;
    return file;
}

double baselineNanoseconds = 0;

template <class Read>
double nanosecondsPerTitle(benchmark::State& state, Read&& read) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        read();
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    // The mean iteration time is spread over the 100,000 titles, so 50 ms per reading gives 500 ns
    // per title.
    const double ns = elapsed.count() / static_cast<double>(state.iterations()) / kTitles;
    state.counters["ns_per_title"] = ns;
    return ns;
}

void PlainLineLoop(benchmark::State& state) {
    const std::string path = sharedReturnFile().path.toStdString();
    baselineNanoseconds = nanosecondsPerTitle(state, [&] {
        // The file is reopened each iteration. getline strips '\n' but keeps '\r', and the
        // character count is kept so the loop cannot be removed.
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::size_t characters = 0;
        while (std::getline(in, line))
            characters += line.size();
        benchmark::DoNotOptimize(characters);
    });
}

void LerRetorno(benchmark::State& state) {
    TwzCobranca cobranca;
    cobranca.NomeArquivo = sharedReturnFile().path;
    const double ns = nanosecondsPerTitle(state, [&] {
        // Each iteration rereads into the same object, and requiring exactly kTitles also shows
        // that repeated readings do not pile up titles.
        if (!cobranca.LerRetorno() || cobranca.Titulos.Count() != kTitles)
            state.SkipWithError("the return file was not read");
    });
    if (baselineNanoseconds > 0)
        state.counters["ratio_to_plain_lines"] = ns / baselineNanoseconds;
}

// The first reading of a run pays for fresh memory pages; the warm-up leaves that out.
BENCHMARK(PlainLineLoop)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);
// MinTime(2) makes the reading run for at least two seconds after the warm-up.
BENCHMARK(LerRetorno)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1)->MinTime(2);

}  // namespace
