// The same indexed query run 10,000 times through the server (translated once, then taken from
// the session's statement cache) and directly on SQLite with a prepared statement, side by side
// on one data directory; "ratio" is the server's time over SQLite's (the goal: at most 1.20).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/platform/oracle/product_data.h"

namespace {

constexpr int kQueries = 10000;
constexpr int kChunk =
    500;  // the two sides alternate in chunks, so a busy machine slows both alike
constexpr int kGroups = bench::ProductData::kGroups;

struct Data : bench::ProductData {
    ora::SqliteStatement statement =
        prepareDirect("SELECT ID, NOME, PRECO, DATA FROM \"ZELNA.PRODUTO\" WHERE GRUPO = ?1");
    ora::Session* session = &ProductData::session();
};

Data& data() {
    static Data d;
    return d;
}

double throughServer(int from) {
    Data& d = data();
    ora::Binds binds;
    double sum = 0;
    for (int i = from; i < from + kChunk; ++i) {
        binds["G"] = i % kGroups;
        auto cursor = d.session->execute(
            "SELECT ID, NOME, PRECO, DATA FROM ZELNA.PRODUTO WHERE GRUPO = :G", binds);
        while (cursor->next())
            sum += cursor->value(2).number() + static_cast<double>(cursor->value(1).text().size());
    }
    return sum;
}

double directly(int from) {
    sqlite3_stmt* statement = data().statement.get();
    double sum = 0;
    for (int i = from; i < from + kChunk; ++i) {
        sqlite3_bind_int64(statement, 1, i % kGroups);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const std::string name(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
            sum += sqlite3_column_double(statement, 2) + static_cast<double>(name.size()) +
                   sqlite3_column_double(statement, 3) * 0 +
                   sqlite3_column_double(statement, 0) * 0;
        }
        sqlite3_reset(statement);
    }
    return sum;
}

template <double (*run)(int)>
double seconds(int from) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run(from));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ServerAgainstSqlite(benchmark::State& state) {
    data();
    double server = 0, sqlite = 0;
    for (auto _ : state) {
        for (int from = 0; from < kQueries; from += kChunk) {
            sqlite += seconds<directly>(from);
            server += seconds<throughServer>(from);
        }
    }
    state.counters["server_ms"] = server * 1000 / static_cast<double>(state.iterations());
    state.counters["sqlite_ms"] = sqlite * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = server / sqlite;
}
BENCHMARK(ServerAgainstSqlite)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
