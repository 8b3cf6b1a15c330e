// Fetching 100,000 rows of 10 columns into a TQuery (its Open), against a plain SQLite step loop
// over the same rows in a database of its own. Reports both times and their ratio (the layer's
// goal is to stay within 2x), and the server cursor's own loop over the rows, which the layer's
// time includes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/oracle/server.h"

namespace {

constexpr int kRows = 100000;

std::string text(int row, int column) {
    return "texto " + std::to_string(column) + " da linha " + std::to_string(row);
}

double number(int row, int column) {
    return row * 1.25 + column;
}

// The server's copy of the rows, reached through the alias "Data_Base".
struct ServerRows {
    std::shared_ptr<ora::Installation> installation = ora::Installation::inMemory();
    db::TDatabase database{"Data_Base"};

    ServerRows() {
        db::registerServer("BENCH", installation);
        database.LoginPrompt = false;
        database.Params.Add("SERVER NAME=BENCH");
        database.Open();
        auto& server = database.connection().server();
        server.execute(
            "CREATE TABLE ZELNA.LINHAS (ID NUMBER, N1 NUMBER, N2 NUMBER, N3 NUMBER, N4 NUMBER, "
            "T1 VARCHAR2(40), T2 VARCHAR2(40), T3 VARCHAR2(40), T4 VARCHAR2(40), D DATE)");
        server.beginTransaction();
        for (int row = 0; row < kRows; ++row) {
            ora::Binds binds{{"ID", row}, {"D", ora::Date{45000.0 + row % 1000}}};
            for (int c = 1; c <= 4; ++c) {
                binds["N" + std::to_string(c)] = number(row, c);
                binds["T" + std::to_string(c)] = text(row, c);
            }
            server.execute(
                "INSERT INTO ZELNA.LINHAS VALUES (:ID, :N1, :N2, :N3, :N4, :T1, :T2, :T3, :T4, :D)",
                binds);
        }
        server.commit();
    }
    // The server cursor's own loop over the rows, touching every value.
    std::size_t readAll() {
        auto cursor = database.connection().server().execute("SELECT * FROM ZELNA.LINHAS");
        std::size_t nulls = 0;
        while (cursor->next())
            for (std::size_t c = 0; c < 10; ++c)
                nulls += cursor->value(c).isNull();
        return nulls;
    }

    ~ServerRows() {
        database.Close();
        db::unregisterServer("BENCH");
    }
};

// The same rows in a plain SQLite database.
struct SqliteRows {
    sqlite3* db = nullptr;

    SqliteRows() {
        sqlite3_open(":memory:", &db);
        run("CREATE TABLE LINHAS (ID REAL, N1 REAL, N2 REAL, N3 REAL, N4 REAL, T1 TEXT, T2 TEXT, "
            "T3 TEXT, T4 TEXT, D REAL)");
        run("BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO LINHAS VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                           nullptr);
        for (int row = 0; row < kRows; ++row) {
            sqlite3_bind_double(insert, 1, row);
            for (int c = 1; c <= 4; ++c) {
                sqlite3_bind_double(insert, 1 + c, number(row, c));
                const std::string t = text(row, c);
                sqlite3_bind_text(insert, 5 + c, t.c_str(), -1, SQLITE_TRANSIENT);
            }
            sqlite3_bind_double(insert, 10, 45000.0 + row % 1000);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        run("COMMIT");
    }
    ~SqliteRows() { sqlite3_close(db); }
    void run(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }

    // Steps over every row reading every column; returns a checksum so nothing is skipped.
    double stepAll() {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM LINHAS", -1, &select, nullptr);
        double sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < 5; ++c)
                sum += sqlite3_column_double(select, c);
            for (int c = 5; c < 9; ++c) {
                sum += static_cast<double>(sqlite3_column_bytes(select, c));
                benchmark::DoNotOptimize(sqlite3_column_text(select, c));
            }
            sum += sqlite3_column_double(select, 9);
        }
        sqlite3_finalize(select);
        return sum;
    }
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_FetchIntoQueryAgainstSqliteLoop(benchmark::State& state) {
    static ServerRows server;
    static SqliteRows sqlite;
    db::TQuery query("Q_Linhas");
    query.DatabaseName = "data_base";
    query.SQL.SetText("SELECT * FROM ZELNA.LINHAS");
    double layer = 0, baseline = 0, cursor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        query.Open();
        auto opened = std::chrono::steady_clock::now();
        if (query.RecordCount() != kRows)
            state.SkipWithError("rows missing");
        query.Close();
        auto stepped = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sqlite.stepAll());
        auto read = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(server.readAll());
        auto end = std::chrono::steady_clock::now();
        layer += seconds(opened - start);
        baseline += seconds(read - stepped);
        cursor += seconds(end - read);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_ms"] = layer / n * 1000;
    state.counters["sqlite_ms"] = baseline / n * 1000;
    state.counters["server_cursor_ms"] = cursor / n * 1000;
    state.counters["ratio"] = layer / baseline;
}

BENCHMARK(BM_FetchIntoQueryAgainstSqliteLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
