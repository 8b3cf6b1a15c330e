// A query returning every row of ZELNA.PRODUTO (20,000 rows of 5 columns) through the server and
// directly on SQLite with a prepared statement over the same file, both reading every value;
// the two sides alternate, and "ratio" is the server's time over SQLite's (the goal: at most
// 1.20).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/platform/oracle/product_data.h"

namespace {

constexpr int kRunsPerTurn = 5;

struct Data : bench::ProductData {
    ora::SqliteStatement statement =
        prepareDirect("SELECT ID, GRUPO, NOME, PRECO, DATA FROM \"ZELNA.PRODUTO\"");
};

Data& data() {
    static Data d;
    return d;
}

double throughServer() {
    double sum = 0;
    for (int run = 0; run < kRunsPerTurn; ++run) {
        auto cursor =
            data().session().execute("SELECT ID, GRUPO, NOME, PRECO, DATA FROM ZELNA.PRODUTO");
        while (cursor->next())
            sum += cursor->value(0).number() + cursor->value(1).number() +
                   static_cast<double>(cursor->value(2).text().size()) + cursor->value(3).number() +
                   cursor->value(4).date().days;
    }
    return sum;
}

double directly() {
    sqlite3_stmt* statement = data().statement.get();
    double sum = 0;
    for (int run = 0; run < kRunsPerTurn; ++run) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
            sum += sqlite3_column_double(statement, 0) + sqlite3_column_double(statement, 1) +
                   static_cast<double>(sqlite3_column_bytes(statement, 2)) +
                   sqlite3_column_double(statement, 3) + sqlite3_column_double(statement, 4);
        }
        sqlite3_reset(statement);
    }
    return sum;
}

void ManyRowsAgainstSqlite(benchmark::State& state) {
    data();
    bench::compareSides(
        state, [] { benchmark::DoNotOptimize(throughServer()); },
        [] { benchmark::DoNotOptimize(directly()); }, kRunsPerTurn, "ms", 1000);
}
BENCHMARK(ManyRowsAgainstSqlite)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
