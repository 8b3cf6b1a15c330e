// The user's whole job on ten years of history against one month: zelna-host's headless run
// (open the installation, generate the latest day without a bulletin, save its detail dialog,
// print the bulletin and the ICMS credit statement to PDF, close) as a process of its own on a
// fresh copy of a one-month demo data directory (the baseline) and of a ten-year one, the two
// sides alternating. "one_month_cpu_ms" and "ten_years_cpu_ms" are the medians of the host
// process's CPU time (user and system, as the kernel counts it for the whole process) over the
// runs; "ratio" is the ten-year median over the one-month one (the goal: at most 1.5, the job's
// cost following the day's rows and not the years of history). Every run must end well and
// write both prints.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/platform/oracle/temporary_folder.h"
#include "server/demo.h"

namespace {

namespace fs = std::filesystem;

// The demo data directories of both sizes, made once.
class DemoDirectories {
  public:
    DemoDirectories() {
        server::createDemoInstallation(month(), server::DemoSize::Month);
        server::createDemoInstallation(tenYears(), server::DemoSize::TenYears);
    }
    std::string month() const { return folder_.path() + "/month"; }
    std::string tenYears() const { return folder_.path() + "/ten-years"; }
    const std::string& scratch() const { return folder_.path(); }

  private:
    bench::TemporaryFolder folder_{"zelna-headless-bench"};
};

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// The CPU seconds of one headless run of zelna-host on a fresh copy of the data directory.
double headlessRun(const std::string& data, const std::string& scratch) {
    const std::string copy = scratch + "/run", prints = scratch + "/prints";
    fs::remove_all(copy);
    fs::remove_all(prints);
    fs::copy(data, copy, fs::copy_options::recursive);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(ZELNA_HOST, ZELNA_HOST, copy.c_str(), "--headless", prints.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("the headless run on " + data + " failed");
    for (const char* print : {"boletim.pdf", "demonstrativo.pdf"})
        if (!fs::exists(prints + "/" + print))
            throw std::runtime_error(std::string("the headless run wrote no ") + print);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void TenYearsAgainstOneMonth(benchmark::State& state) {
    static const DemoDirectories demos;
    std::vector<double> month, tenYears;
    for (auto _ : state) {
        month.push_back(headlessRun(demos.month(), demos.scratch()));
        tenYears.push_back(headlessRun(demos.tenYears(), demos.scratch()));
    }
    state.counters["one_month_cpu_ms"] = median(month) * 1000;
    state.counters["ten_years_cpu_ms"] = median(tenYears) * 1000;
    state.counters["ratio"] = median(tenYears) / median(month);
}

BENCHMARK(TenYearsAgainstOneMonth)->Iterations(9)->Unit(benchmark::kSecond);

}  // namespace
