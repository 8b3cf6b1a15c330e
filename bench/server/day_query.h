// A day query of the bulletin timed on a one-month demo installation's session (the baseline) and
// on a ten-year one's, in turns: the same day and the same rows on both.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/alternating_sides.h"
#include "platform/oracle/server.h"

namespace bench {

// The counters of alternateSides, per run of the query (a turn runs it five times), and "rows",
// the rows of a run; fails when the sides give other rows or none.
inline void compareDayQuery(benchmark::State& state, ora::Session& month, ora::Session& tenYears,
                            const std::string& sql, const ora::Binds& binds) {
    constexpr int kRunsPerTurn = 5;
    std::size_t monthRows = 0, tenYearsRows = 0;
    alternateSides(state, month, tenYears, [&](ora::Session& side) {
        std::size_t& rows = &side == &month ? monthRows : tenYearsRows;
        const auto start = std::chrono::steady_clock::now();
        for (int run = 0; run < kRunsPerTurn; ++run) {
            auto cursor = side.execute(sql, binds);
            rows = 0;
            while (cursor->next())
                ++rows;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count() / kRunsPerTurn;
    });
    if (monthRows != tenYearsRows || monthRows == 0)
        state.SkipWithError("the installations disagree on the day's rows");
    state.counters["rows"] = static_cast<double>(monthRows);
}

}  // namespace bench
