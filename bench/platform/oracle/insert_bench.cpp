// Inserting rows with binds through the server (the statement translated once, then taken from
// the session's statement cache) against the same rows inserted by a statement prepared directly
// on SQLite and bound from plain variables, into a table of 5 columns (ZELNA.PRODUTO) and one of
// 10 (ZELNA.ESTOQUE) in the same file. The direct side writes either a plain table of the same
// columns and rows, without the checks the schema translation adds ("PlainTable": the whole cost,
// the goal at most 1.5), or the server's own table ("SameTable": the layer's cost alone). Each turn
// inserts a chunk inside a transaction and rolls it back, the two sides alternating; "ratio" is
// the server's time over SQLite's. "ChecksAgainstPlainTable" parts the cost of the checks out of
// the whole: SQLite's own insert into the server's table against the plain one, and into copies
// of the server's table with the checks of one kind each (the NUMBER range checks, the texts'
// lengths, the dates' form); "FillingAgainstDirectInsert" the client's filling of its binds by
// name, against the direct insert. The server's caller either writes a fresh set of binds in
// braces for each row, as the callers in the tree do ("Braced"), hands over binds made
// beforehand, or fills one set of binds for each row as the direct side binds each row's
// variables: by assigning each bind its value ("FilledPerRow"), or by setting in place the values
// of the binds it found once, its texts borrowed ("SetInPlace").
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/platform/oracle/stock_rows.h"

namespace {

using bench::StockRow;

bench::StockData& data() {
    static bench::StockData d;
    return d;
}

const std::vector<StockRow>& rows() {
    return bench::StockData::chunk();
}

// A fresh set of binds for each row, in braces as callers write them.
__attribute__((noinline)) void throughServerBracedBinds(int columns) {
    ora::Session& session = data().session();
    const std::string sql = bench::StockData::insertText(columns);
    session.beginTransaction();
    for (const StockRow& r : rows()) {
        if (columns == 10)
            session.execute(sql, {{"ID", r.id},
                                  {"GRUPO", r.grupo},
                                  {"NOME", r.nome},
                                  {"PRECO", r.preco},
                                  {"DATA", ora::Date{r.data}},
                                  {"QUANTIDADE", r.quantidade},
                                  {"UNIDADE", r.unidade},
                                  {"LOTE", r.lote},
                                  {"PESO", r.peso},
                                  {"VALIDADE", ora::Date{r.validade}}});
        else
            session.execute(sql, {{"ID", r.id},
                                  {"GRUPO", r.grupo},
                                  {"NOME", r.nome},
                                  {"PRECO", r.preco},
                                  {"DATA", ora::Date{r.data}}});
    }
    session.rollback();
}

__attribute__((noinline)) void throughServer(int columns, const std::vector<ora::Binds>& binds) {
    ora::Session& session = data().session();
    const std::string sql = bench::StockData::insertText(columns);
    session.beginTransaction();
    for (const ora::Binds& row : binds)
        session.execute(sql, row);
    session.rollback();
}

// Each bind found by its name and assigned the row's value, as a client fills its binds.
void fill(ora::Binds& binds, const StockRow& r, int columns) {
    binds["ID"] = r.id;
    binds["GRUPO"] = r.grupo;
    binds["NOME"] = r.nome;
    binds["PRECO"] = r.preco;
    binds["DATA"] = ora::Date{r.data};
    if (columns == 10) {
        binds["QUANTIDADE"] = r.quantidade;
        binds["UNIDADE"] = r.unidade;
        binds["LOTE"] = r.lote;
        binds["PESO"] = r.peso;
        binds["VALIDADE"] = ora::Date{r.validade};
    }
}

// One set of binds, its values assigned for each row.
__attribute__((noinline)) void throughServerFillingBinds(int columns) {
    ora::Session& session = data().session();
    const std::string sql = bench::StockData::insertText(columns);
    ora::Binds binds = bench::stockBindsOf(rows().front(), columns);
    session.beginTransaction();
    for (const StockRow& r : rows()) {
        fill(binds, r, columns);
        session.execute(sql, binds);
    }
    session.rollback();
}

// The filling alone, without running the insert.
__attribute__((noinline)) void fillingBinds(int columns) {
    ora::Binds binds = bench::stockBindsOf(rows().front(), columns);
    for (const StockRow& r : rows()) {
        fill(binds, r, columns);
        benchmark::DoNotOptimize(binds);
    }
}

// One set of binds, each value found once and set in place for each row, its texts borrowed from
// the row as the direct side binds them.
__attribute__((noinline)) void throughServerSettingBinds(int columns) {
    ora::Session& session = data().session();
    const std::string sql = bench::StockData::insertText(columns);
    ora::Binds binds = bench::stockBindsOf(rows().front(), columns);
    ora::Value &id = binds["ID"], &grupo = binds["GRUPO"], &nome = binds["NOME"],
               &preco = binds["PRECO"], &day = binds["DATA"];
    ora::Value* const stock[] = {
        columns == 10 ? &binds["QUANTIDADE"] : nullptr, columns == 10 ? &binds["UNIDADE"] : nullptr,
        columns == 10 ? &binds["LOTE"] : nullptr, columns == 10 ? &binds["PESO"] : nullptr,
        columns == 10 ? &binds["VALIDADE"] : nullptr};
    session.beginTransaction();
    for (const StockRow& r : rows()) {
        id.setWholeNumber(r.id);
        grupo.setWholeNumber(r.grupo);
        nome.setBorrowedText(r.nome);
        preco.setNumber(r.preco);
        day.setDate(ora::Date{r.data});
        if (columns == 10) {
            stock[0]->setNumber(r.quantidade);
            stock[1]->setBorrowedText(r.unidade);
            stock[2]->setBorrowedText(r.lote);
            stock[3]->setNumber(r.peso);
            stock[4]->setDate(ora::Date{r.validade});
        }
        session.execute(sql, binds);
    }
    session.rollback();
}

// A copy of the server's table of 10 columns, its rows and index, with the checks of one kind
// only ("PRECISION": the NUMBER range checks; "LENGTH": the texts' lengths; "DATE": the dates'
// form): the schema translation names each check by its kind, and the others are cut out.
std::string tableWithChecksOf(const std::string& kind) {
    bench::StockData& d = data();
    std::string table = "CHECKED_" + kind;
    const ora::SqliteStatement read =
        d.prepareDirect("SELECT sql FROM sqlite_master WHERE name = 'ZELNA.ESTOQUE'");
    if (sqlite3_step(read.get()) != SQLITE_ROW)
        throw std::runtime_error("no ZELNA.ESTOQUE");
    std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    const std::string check = " CONSTRAINT \"ZELNA$";
    for (std::size_t at = 0; (at = sql.find(check, at)) != std::string::npos;) {
        if (sql.compare(at + check.size(), kind.size() + 1, kind + "$") == 0) {
            at += check.size();
            continue;
        }
        std::size_t end = sql.find('(', at);
        for (int depth = 0; end < sql.size(); ++end) {
            depth += sql[end] == '(' ? 1 : sql[end] == ')' ? -1 : 0;
            if (depth == 0)
                break;
        }
        // A constraint of the table's own goes with the comma before it.
        const std::size_t from = sql[at - 1] == ',' ? at - 1 : at;
        sql.erase(from, end + 1 - from);
        at = from;
    }
    sql.replace(sql.find("\"ZELNA.ESTOQUE\""), 15, table);
    d.runDirect("DROP TABLE IF EXISTS " + table);
    d.runDirect(sql);
    d.runDirect("CREATE INDEX IX_" + table + "_GRUPO ON " + table + " (GRUPO)");
    d.runDirect("INSERT INTO " + table + " SELECT * FROM PLAIN10");
    return table;
}

// How the server's caller hands over its binds.
enum class Filled { Braced, Beforehand, AssignedPerRow, SetInPlace };

// `sameTable`: the direct side writes the server's table rather than the plain one.
void InsertAgainstDirectInsert(benchmark::State& state, int columns, bool sameTable,
                               Filled filled) {
    bench::StockData& d = data();
    const ora::SqliteStatement statement =
        d.directInsert(columns, bench::StockData::tableOf(columns, sameTable));
    std::vector<ora::Binds> binds;
    for (const StockRow& r : rows())
        binds.push_back(bench::stockBindsOf(r, columns));
    bench::compareSides(
        state,
        [&] {
            if (filled == Filled::Braced)
                throughServerBracedBinds(columns);
            else if (filled == Filled::AssignedPerRow)
                throughServerFillingBinds(columns);
            else if (filled == Filled::SetInPlace)
                throughServerSettingBinds(columns);
            else
                throughServer(columns, binds);
        },
        [&] { d.insertDirectly(statement.get(), columns); }, bench::kStockChunk, "us", 1e6);
}

// The column checks alone: the direct insert into the server's table (the "server" side) against
// the same insert into the plain table; and the checks of one kind alone, into a copy of the
// server's table that keeps only them.
void ChecksAgainstPlainTable(benchmark::State& state, int columns, const std::string& kind) {
    bench::StockData& d = data();
    const ora::SqliteStatement checked = d.directInsert(
        columns, kind.empty() ? bench::StockData::tableOf(columns, true) : tableWithChecksOf(kind));
    const ora::SqliteStatement plain =
        d.directInsert(columns, bench::StockData::tableOf(columns, false));
    bench::compareSides(
        state, [&] { d.insertDirectly(checked.get(), columns); },
        [&] { d.insertDirectly(plain.get(), columns); }, bench::kStockChunk, "us", 1e6);
}
BENCHMARK_CAPTURE(ChecksAgainstPlainTable, Columns5, 5, "")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChecksAgainstPlainTable, Columns10, 10, "")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChecksAgainstPlainTable, Columns10Precision, 10, "PRECISION")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChecksAgainstPlainTable, Columns10Length, 10, "LENGTH")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChecksAgainstPlainTable, Columns10Date, 10, "DATE")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The client's filling of its binds per row alone (the "server" side: each bind found by its
// name and assigned) against the direct insert into the plain table.
void FillingAgainstDirectInsert(benchmark::State& state, int columns) {
    bench::StockData& d = data();
    const ora::SqliteStatement plain =
        d.directInsert(columns, bench::StockData::tableOf(columns, false));
    bench::compareSides(
        state, [&] { fillingBinds(columns); }, [&] { d.insertDirectly(plain.get(), columns); },
        bench::kStockChunk, "us", 1e6);
}
BENCHMARK_CAPTURE(FillingAgainstDirectInsert, Columns5, 5)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillingAgainstDirectInsert, Columns10, 10)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Columns5PlainTableBraced, Columns5PlainTable ... Columns10SameTableSetInPlace.
const bool registered = [] {
    const std::pair<const char*, Filled> fillings[] = {{"Braced", Filled::Braced},
                                                       {"", Filled::Beforehand},
                                                       {"FilledPerRow", Filled::AssignedPerRow},
                                                       {"SetInPlace", Filled::SetInPlace}};
    for (const int columns : {5, 10})
        for (const bool sameTable : {false, true})
            for (const auto& [suffix, filled] : fillings)
                benchmark::RegisterBenchmark(
                    ("InsertAgainstDirectInsert/Columns" + std::to_string(columns) +
                     (sameTable ? "SameTable" : "PlainTable") + suffix)
                        .c_str(),
                    InsertAgainstDirectInsert, columns, sameTable, filled)
                    ->Iterations(20)
                    ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
