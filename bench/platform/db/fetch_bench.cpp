// Fetching 100,000 rows of 10 columns into a TQuery (its Open), against a plain SQLite step loop
// over the same rows of the same data file, the two sides alternating. Reports both times and
// their ratio (the layer's goal is to stay within 2x), and the server cursor's own loop over the
// rows, which the layer's time includes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sqlite_handles.h"

namespace {

constexpr int kRows = 100000;

std::string text(int row, int column) {
    return "texto " + std::to_string(column) + " da linha " + std::to_string(row);
}

double number(int row, int column) {
    return row * 1.25 + column;
}

// The rows in a data directory of the server, reached through the alias "Data_Base".
struct ServerRows {
    std::string root = temporaryDirectory();
    std::shared_ptr<ora::Installation> installation = ora::Installation::create(root + "/data");
    db::TDatabase database{"Data_Base"};

    static std::string temporaryDirectory() {
        char name[] = "/tmp/zelna-bench-XXXXXX";
        return ::mkdtemp(name);
    }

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
                const std::string column = std::to_string(c);
                binds["N" + column] = number(row, c);
                binds["T" + column] = text(row, c);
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
        installation.reset();
        std::filesystem::remove_all(root);
    }
};

// A plain SQLite connection to the server's data file.
struct SqliteRows {
    ora::SqliteConnection db;

    explicit SqliteRows(const std::string& root) {
        if (sqlite3_open_v2((root + "/data/zelna.db").c_str(), db.receive(), SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the data file");
    }

    // Steps over every row reading every column; returns a checksum so nothing is skipped.
    double stepAll() {
        ora::SqliteStatement statement;
        sqlite3_prepare_v2(db.get(), "SELECT * FROM \"ZELNA.LINHAS\"", -1, statement.receive(),
                           nullptr);
        sqlite3_stmt* select = statement.get();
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
        return sum;
    }
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_FetchIntoQueryAgainstSqliteLoop(benchmark::State& state) {
    static ServerRows server;
    static SqliteRows sqlite(server.root);
    db::TQuery query("Q_Linhas");
    query.DatabaseName = "data_base";
    query.SQL.SetText("SELECT * FROM ZELNA.LINHAS");
    // A turn of each side before the timed ones: the first open of a process also takes the memory
    // of its rows from the system, which a reopen writes into again. Timed apart as "first_".
    auto firstStart = std::chrono::steady_clock::now();
    query.Open();
    auto firstOpened = std::chrono::steady_clock::now();
    query.Close();
    auto firstStepped = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sqlite.stepAll());
    auto firstRead = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(server.readAll());
    state.counters["first_layer_ms"] = seconds(firstOpened - firstStart) * 1000;
    state.counters["first_ratio"] =
        seconds(firstOpened - firstStart) / seconds(firstRead - firstStepped);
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
