// Inserting rows through the data-access layer as a form's query does: a TQuery with its SQL lines
// set once, each row's values given to its parameters by name (ParamByName and SetAs..., or
// SetValue), then ExecSQL; against the same rows inserted by a statement prepared directly on
// SQLite and bound from plain variables, into a plain table of the same columns ("PlainTable":
// the whole cost, the goal at most 1.5) or the server's own table ("SameTable": the layers' cost
// alone). ZELNA.ESTOQUE, 10 columns; each turn inserts 2,000 rows inside a transaction rolled
// back, the two sides alternating; "ratio" is the query's time over SQLite's.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/platform/oracle/stock_rows.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

using bench::StockRow;

// The rows and tables, and a database of the data-access layer on them ("Data_Base").
struct QueryData : bench::StockData {
    db::TDatabase database{"Data_Base"};

    QueryData() {
        db::registerServer("BENCH_INSERT", installation());
        database.LoginPrompt = false;
        database.Params.Add("SERVER NAME=BENCH_INSERT");
        database.Open();
    }
    ~QueryData() {
        database.Close();
        db::unregisterServer("BENCH_INSERT");
    }
    QueryData(const QueryData&) = delete;
    QueryData& operator=(const QueryData&) = delete;
};

QueryData& data() {
    static QueryData d;
    return d;
}

// The insert as a form's query holds it, a line for the columns and one for the values.
void setInsert(db::TQuery& query) {
    query.DatabaseName = "Data_Base";
    query.SQL.Add("INSERT INTO ZELNA.ESTOQUE (ID, GRUPO, NOME, PRECO, DATA, QUANTIDADE, UNIDADE,");
    query.SQL.Add("  LOTE, PESO, VALIDADE)");
    query.SQL.Add("VALUES (:ID, :GRUPO, :NOME, :PRECO, :DATA, :QUANTIDADE, :UNIDADE, :LOTE,");
    query.SQL.Add("  :PESO, :VALIDADE)");
}

// Each row's values given by the parameters' typed setters, or as values of the engine.
enum class Setting { Typed, Values };

__attribute__((noinline)) void throughQuery(db::TQuery& query, Setting setting) {
    db::TDatabase& database = data().database;
    database.StartTransaction();
    for (const StockRow& r : bench::StockData::chunk()) {
        if (setting == Setting::Typed) {
            query.ParamByName("ID").SetAsInteger(static_cast<int>(r.id));
            query.ParamByName("GRUPO").SetAsInteger(static_cast<int>(r.grupo));
            query.ParamByName("NOME").SetAsString(r.nome);
            query.ParamByName("PRECO").SetAsFloat(r.preco);
            query.ParamByName("DATA").SetAsDateTime(r.data);
            query.ParamByName("QUANTIDADE").SetAsFloat(r.quantidade);
            query.ParamByName("UNIDADE").SetAsString(r.unidade);
            query.ParamByName("LOTE").SetAsString(r.lote);
            query.ParamByName("PESO").SetAsFloat(r.peso);
            query.ParamByName("VALIDADE").SetAsDateTime(r.validade);
        } else {
            query.ParamByName("ID").SetValue(r.id);
            query.ParamByName("GRUPO").SetValue(r.grupo);
            query.ParamByName("NOME").SetValue(r.nome);
            query.ParamByName("PRECO").SetValue(r.preco);
            query.ParamByName("DATA").SetValue(ora::Date{r.data});
            query.ParamByName("QUANTIDADE").SetValue(r.quantidade);
            query.ParamByName("UNIDADE").SetValue(r.unidade);
            query.ParamByName("LOTE").SetValue(r.lote);
            query.ParamByName("PESO").SetValue(r.peso);
            query.ParamByName("VALIDADE").SetValue(ora::Date{r.validade});
        }
        query.ExecSQL();
    }
    database.Rollback();
}

void QueryInsertAgainstDirectInsert(benchmark::State& state, bool sameTable, Setting setting) {
    QueryData& d = data();
    const ora::SqliteStatement direct =
        d.directInsert(10, bench::StockData::tableOf(10, sameTable));
    db::TQuery query("Q_Estoque");
    setInsert(query);
    bench::compareSides(
        state, [&] { throughQuery(query, setting); }, [&] { d.insertDirectly(direct.get(), 10); },
        bench::kStockChunk, "us", 1e6);
}
BENCHMARK_CAPTURE(QueryInsertAgainstDirectInsert, Columns10PlainTable, false, Setting::Typed)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QueryInsertAgainstDirectInsert, Columns10PlainTableValues, false, Setting::Values)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QueryInsertAgainstDirectInsert, Columns10SameTable, true, Setting::Typed)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
