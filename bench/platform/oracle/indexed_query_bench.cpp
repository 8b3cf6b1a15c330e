// The same indexed query run 10,000 times through the server (translated once, then taken from
// the session's statement cache) and directly on SQLite with a prepared statement, side by side
// on one data directory; "ratio" is the server's time over SQLite's (the goal: at most 1.20).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/oracle/server.h"

namespace {

constexpr int kQueries = 10000;
constexpr int kChunk =
    500;  // the two sides alternate in chunks, so a busy machine slows both alike
constexpr int kGroups = 5000;

struct Data {
    std::string root;
    std::shared_ptr<ora::Installation> installation;
    std::unique_ptr<ora::Session> session;
    sqlite3* direct = nullptr;
    sqlite3_stmt* statement = nullptr;

    Data() {
        char name[] = "/tmp/zelna-bench-XXXXXX";
        root = ::mkdtemp(name);
        installation = ora::Installation::create(root + "/data");
        session = std::make_unique<ora::Session>(installation);
        session->execute(
            "CREATE TABLE ZELNA.PRODUTO (ID NUMBER(10) PRIMARY KEY, GRUPO NUMBER(10) NOT NULL, "
            "NOME VARCHAR2(40), PRECO NUMBER(10,2), DATA DATE)");
        session->execute("CREATE INDEX ZELNA.IX_PRODUTO_GRUPO ON ZELNA.PRODUTO (GRUPO)");
        session->beginTransaction();
        for (int id = 1; id <= kGroups * 4; ++id) {
            session->execute("INSERT INTO ZELNA.PRODUTO VALUES (:ID, :GRUPO, :NOME, :PRECO, :DATA)",
                             {{"ID", id},
                              {"GRUPO", id % kGroups},
                              {"NOME", "Produto " + std::to_string(id)},
                              {"PRECO", id * 0.25},
                              {"DATA", ora::Date{45000.0 + id % 365}}});
        }
        session->commit();
        sqlite3_open_v2((root + "/data/zelna.db").c_str(), &direct, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_prepare_v2(direct,
                           "SELECT ID, NOME, PRECO, DATA FROM \"ZELNA.PRODUTO\" WHERE GRUPO = ?1",
                           -1, &statement, nullptr);
    }
    ~Data() {
        sqlite3_finalize(statement);
        sqlite3_close(direct);
        session.reset();
        installation.reset();
        std::filesystem::remove_all(root);
    }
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
            sum += cursor->value(2).number() + cursor->value(1).text().size();
    }
    return sum;
}

double directly(int from) {
    Data& d = data();
    double sum = 0;
    for (int i = from; i < from + kChunk; ++i) {
        sqlite3_bind_int64(d.statement, 1, i % kGroups);
        while (sqlite3_step(d.statement) == SQLITE_ROW) {
            const std::string name(
                reinterpret_cast<const char*>(sqlite3_column_text(d.statement, 1)));
            sum += sqlite3_column_double(d.statement, 2) + name.size() +
                   sqlite3_column_double(d.statement, 3) * 0 +
                   sqlite3_column_double(d.statement, 0) * 0;
        }
        sqlite3_reset(d.statement);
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
