// The benchmarks that compare a ten-year demo installation with a one-month one (the baseline):
// a piece of work timed on each side in turns, so that both meet the machine alike, with
// "one_month_ms", "ten_years_ms" (the mean of a turn) and "ratio" (the ten-year time over the
// one-month time) as counters.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// `work(side)` does a turn's work on the side and returns the seconds it timed; a turn of each
// side runs first, untimed, so that each has prepared its statements.
template <typename Side, typename Work>
void alternateSides(benchmark::State& state, Side& month, Side& tenYears, Work work) {
    work(month);
    work(tenYears);
    double monthSeconds = 0, tenYearsSeconds = 0;
    for (auto _ : state) {
        monthSeconds += work(month);
        tenYearsSeconds += work(tenYears);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["one_month_ms"] = monthSeconds * 1000 / n;
    state.counters["ten_years_ms"] = tenYearsSeconds * 1000 / n;
    state.counters["ratio"] = tenYearsSeconds / monthSeconds;
}

}  // namespace bench
