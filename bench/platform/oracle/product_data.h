// A data directory for the engine's benchmarks: the table ZELNA.PRODUTO of 20,000 rows (five
// columns, an index on GRUPO) made through the server, and a plain SQLite connection to the same
// file, so that each benchmark's baseline reads or writes the very same data; and the timing of
// the two sides.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/oracle/server.h"
#include "platform/oracle/sqlite_handles.h"

namespace bench {

class ProductData {
  public:
    static constexpr int kGroups = 5000;
    static constexpr int kRows = kGroups * 4;

    ProductData() {
        char name[] = "/tmp/zelna-bench-XXXXXX";
        root_ = ::mkdtemp(name);
        installation_ = ora::Installation::create(root_ + "/data");
        session_ = std::make_unique<ora::Session>(installation_);
        session_->execute(
            "CREATE TABLE ZELNA.PRODUTO (ID NUMBER(10) PRIMARY KEY, GRUPO NUMBER(10) NOT NULL, "
            "NOME VARCHAR2(40), PRECO NUMBER(10,2), DATA DATE)");
        session_->execute("CREATE INDEX ZELNA.IX_PRODUTO_GRUPO ON ZELNA.PRODUTO (GRUPO)");
        session_->beginTransaction();
        for (int id = 1; id <= kRows; ++id)
            session_->execute(
                "INSERT INTO ZELNA.PRODUTO VALUES (:ID, :GRUPO, :NOME, :PRECO, :DATA)", row(id));
        session_->commit();
        if (sqlite3_open_v2((root_ + "/data/zelna.db").c_str(), direct_.receive(),
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the data file");
    }
    ~ProductData() {
        direct_.reset();
        session_.reset();
        installation_.reset();
        std::filesystem::remove_all(root_);
    }
    ProductData(const ProductData&) = delete;
    ProductData& operator=(const ProductData&) = delete;

    // The binds of the row of this id.
    static ora::Binds row(int id) {
        return {{"ID", id},
                {"GRUPO", id % kGroups},
                {"NOME", "Produto " + std::to_string(id)},
                {"PRECO", id * 0.25},
                {"DATA", ora::Date{45000.0 + id % 365}}};
    }

    ora::Session& session() { return *session_; }
    const std::shared_ptr<ora::Installation>& installation() { return installation_; }
    sqlite3* direct() { return direct_.get(); }

    ora::SqliteStatement prepareDirect(const std::string& sql) {
        ora::SqliteStatement statement;
        if (sqlite3_prepare_v2(direct(), sql.c_str(), -1, statement.receive(), nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(direct()));
        return statement;
    }
    void runDirect(const std::string& sql) {
        if (sqlite3_exec(direct(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(direct()));
    }

  private:
    std::string root_;
    std::shared_ptr<ora::Installation> installation_;
    std::unique_ptr<ora::Session> session_;
    ora::SqliteConnection direct_;
};

// The seconds a piece of work takes.
template <typename Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternates the two sides once per iteration and reports their mean time per unit of work
// ("server_ms" and "sqlite_ms" with unit "ms" and scale 1000) and their ratio.
template <typename Server, typename Sqlite>
void compareSides(benchmark::State& state, Server&& server, Sqlite&& sqlite, double unitsPerTurn,
                  const std::string& unit, double scale) {
    double serverSeconds = 0, sqliteSeconds = 0;
    for (auto _ : state) {
        sqliteSeconds += secondsOf(sqlite);
        serverSeconds += secondsOf(server);
    }
    const double units = static_cast<double>(state.iterations()) * unitsPerTurn;
    state.counters["server_" + unit] = serverSeconds * scale / units;
    state.counters["sqlite_" + unit] = sqliteSeconds * scale / units;
    state.counters["ratio"] = serverSeconds / sqliteSeconds;
}

}  // namespace bench
