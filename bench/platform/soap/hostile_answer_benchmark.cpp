// Reading the encoded answers a partner could send to exhaust the client: a chain of values that
// are each only a reference to the next (50 links, read; 10,000 and 40,000 links, refused past
// the nesting bound), and 16 MB of elements of 64 attributes each, the most an element may carry.
// The time is that of one reading through readResponse and "ratio_to_plain" its ratio to a plain
// stream-reader pass over the same bytes; "peak_mb" is the peak resident memory of a process of
// this program that builds the answer and reads it, "holding_mb" that of one that only builds
// it, "answer_mb" the answer's size. The goal: an answer costs about what a plain reading of its
// bytes costs.
#include <benchmark/benchmark.h>

#include <QXmlStreamReader>
#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/platform/oracle/peak_memory.h"
#include "platform/soap/envelope.h"
#include "platform/soap/error.h"
#include "platform/soap/invocation_registry.h"

namespace {

using K = soap::Kind;

extern const soap::ClassInfo kNode;
class Node : public soap::TRemotable {
  public:
    Node() : soap::TRemotable(kNode) {}
};
soap::TRemotable* makeNode() {
    return new Node;
}
const soap::MemberInfo kMembers[] = {
    {"Name", K::String, 5, false, nullptr, nullptr, nullptr},
    {"Child", K::Record, 5, false, &kNode, nullptr, nullptr},
};
const soap::ClassInfo kNode = {"Node", kMembers, 2, &makeNode, nullptr};
const soap::ParamDesc kNodeResult = {"", K::Record, &kNode};
const soap::OperationInfo kGet = {"Get", nullptr, 0, &kNodeResult};
const soap::InterfaceInfo kInterface = {
    "INodes", "{5B0C7E21-3D4A-4E8F-9A61-2C7D8E9F0A1B}", &kGet, 1, nullptr, 0};

struct Service {
    soap::TRemotableTypeRegistry types;
    soap::TInvokableClassRegistry invocations;
    Service() {
        types.RegisterXSClass(kNode, QStringLiteral("urn:bench"), QStringLiteral("Node"));
        invocations.RegisterInterface(kInterface, QStringLiteral("urn:bench-rpc"), "utf-8");
    }
    // Reads the answer; a refusal is one of the outcomes measured.
    void read(const QByteArray& answer) const {
        try {
            benchmark::DoNotOptimize(
                soap::readResponse(kInterface, kGet, answer, invocations, types));
        } catch (const soap::Error&) {
        }
    }
};

QByteArray envelope(const QByteArray& body) {
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/")"
           R"( xmlns:r="urn:bench-rpc"><s:Body>)" +
           body + "</s:Body></s:Envelope>";
}

QByteArray chainOf(int links) {
    QByteArray body = R"(<r:GetResponse><return href="#v0"/></r:GetResponse>)";
    for (int i = 0; i < links; ++i)
        body += "<multiRef id=\"v" + QByteArray::number(i) + "\" href=\"#v" +
                QByteArray::number(i + 1) + "\"/>";
    return envelope(body + "<multiRef id=\"v" + QByteArray::number(links) +
                    "\"><Name>fim</Name></multiRef>");
}

QByteArray manyAttributes() {
    QByteArray element = "<Name";
    for (int i = 0; i < 64; ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    element += ">x</Name>";
    return envelope("<r:GetResponse><return>" + element.repeated((16 << 20) / element.size() - 1) +
                    "</return></r:GetResponse>");
}

QByteArray answerOf(int shape) {
    return shape < 0 ? manyAttributes() : chainOf(shape);
}

void plainRead(const QByteArray& answer) {
    QXmlStreamReader xml(answer);
    while (!xml.atEnd())
        xml.readNext();
}

template <class F>
double seconds(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run of this program that measures a peak: with the variable set to the shape and "hold" or
// "read", it builds the answer, reads it when asked, and ends before the benchmarks run, so that
// its peak holds nothing of other answers.
constexpr const char* kPeakRun = "ZELNA_HOSTILE_ANSWER_PEAK";
const bool peakRun = [] {
    const QList<QByteArray> task = qgetenv(kPeakRun).split(' ');
    if (task.size() != 2)
        return false;
    const QByteArray answer = answerOf(task[0].toInt());
    if (task[1] == "read")
        Service().read(answer);
    benchmark::DoNotOptimize(answer.data());
    std::_Exit(0);
}();

double peakMegabytes(int shape, const char* work) {
    ::setenv(kPeakRun, (std::to_string(shape) + " " + work).c_str(), 1);
    const double peak = bench::peakMegabytesOfProgram({"/proc/self/exe"});
    ::unsetenv(kPeakRun);
    return peak;
}

// The argument is the chain's links, or -1 for the elements of many attributes.
void ReadHostileAnswer(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const QByteArray answer = answerOf(shape);
    const Service service;
    double plain = 0, read = 0;
    for (auto _ : state) {
        plain += seconds([&] { plainRead(answer); });
        const double t = seconds([&] { service.read(answer); });
        read += t;
        state.SetIterationTime(t);
    }
    state.counters["ratio_to_plain"] = read / plain;
    state.counters["answer_mb"] = static_cast<double>(answer.size()) / (1 << 20);
    state.counters["holding_mb"] = peakMegabytes(shape, "hold");
    state.counters["peak_mb"] = peakMegabytes(shape, "read");
}
BENCHMARK(ReadHostileAnswer)
    ->Arg(50)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(-1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
