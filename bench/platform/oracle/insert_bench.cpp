// Inserting rows into ZELNA.PRODUTO through the server (the statement translated once, then
// taken from the session's statement cache) against a prepared insert into a plain table of the
// same columns and rows in the same file, without the checks the schema translation adds. Each turn
// inserts a chunk inside a transaction and rolls it back, the two sides alternating; "ratio" is
// the server's time over SQLite's (the goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/platform/oracle/product_data.h"

namespace {

constexpr int kChunk = 2000;
constexpr int kFirstId = bench::ProductData::kRows + 1;

struct Data : bench::ProductData {
    Data() {
        runDirect(
            "CREATE TABLE PLAIN (ID NUMBER(10) PRIMARY KEY, GRUPO NUMBER(10) NOT NULL, "
            "NOME VARCHAR2(40), PRECO NUMBER(10,2), DATA DATE)");
        runDirect("CREATE INDEX IX_PLAIN_GRUPO ON PLAIN (GRUPO)");
        runDirect("INSERT INTO PLAIN SELECT * FROM \"ZELNA.PRODUTO\"");
        statement = prepareDirect("INSERT INTO PLAIN VALUES (?1, ?2, ?3, ?4, ?5)");
    }
    ~Data() { sqlite3_finalize(statement); }
    sqlite3_stmt* statement = nullptr;
};

Data& data() {
    static Data d;
    return d;
}

// The binds of the rows a turn inserts, made once so that neither side pays for them.
const std::vector<ora::Binds>& rows() {
    static const std::vector<ora::Binds> made = [] {
        std::vector<ora::Binds> binds;
        for (int id = kFirstId; id < kFirstId + kChunk; ++id)
            binds.push_back(bench::ProductData::row(id));
        return binds;
    }();
    return made;
}

void throughServer() {
    ora::Session& session = data().session();
    session.beginTransaction();
    for (const ora::Binds& binds : rows())
        session.execute("INSERT INTO ZELNA.PRODUTO VALUES (:ID, :GRUPO, :NOME, :PRECO, :DATA)",
                        binds);
    session.rollback();
}

void directly() {
    Data& d = data();
    d.runDirect("BEGIN");
    for (const ora::Binds& binds : rows()) {
        const std::string_view name = binds.at("NOME").text();
        sqlite3_bind_int64(d.statement, 1, static_cast<long long>(binds.at("ID").number()));
        sqlite3_bind_int64(d.statement, 2, static_cast<long long>(binds.at("GRUPO").number()));
        sqlite3_bind_text(d.statement, 3, name.data(), static_cast<int>(name.size()),
                          SQLITE_STATIC);
        sqlite3_bind_double(d.statement, 4, binds.at("PRECO").number());
        sqlite3_bind_double(d.statement, 5, binds.at("DATA").date().days);
        if (sqlite3_step(d.statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(d.direct()));
        sqlite3_reset(d.statement);
    }
    d.runDirect("ROLLBACK");
}

void InsertAgainstPlainInsert(benchmark::State& state) {
    data();
    rows();
    bench::compareSides(state, throughServer, directly, kChunk, "us", 1e6);
}
BENCHMARK(InsertAgainstPlainInsert)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
