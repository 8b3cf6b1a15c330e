// The rows the insert benchmarks write and their baseline: ZELNA.PRODUTO (5 columns) and
// ZELNA.ESTOQUE (10) made through the server, plain SQLite tables of the same columns and rows
// beside them in the same file (PLAIN5, PLAIN10), a chunk of new rows as a caller holds them,
// and their insert by a statement prepared directly on SQLite, bound from plain variables.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/platform/oracle/product_data.h"

namespace bench {

// The rows a turn inserts.
constexpr int kStockChunk = 2000;
constexpr int kFirstStockId = ProductData::kRows + 1;

// A row as the caller holds it; the first five values are ZELNA.PRODUTO's columns.
struct StockRow {
    long long id, grupo;
    std::string nome;
    double preco, data;
    double quantidade;
    std::string unidade, lote;
    double peso, validade;
};

inline StockRow stockRowOf(int id) {
    const ora::Binds product = ProductData::row(id);
    std::string lote = "L";
    lote += std::to_string(id % 977);
    return {id,
            id % ProductData::kGroups,
            std::string(product.at("NOME").text()),
            product.at("PRECO").number(),
            product.at("DATA").date().days,
            id * 0.125,
            id % 2 ? "KG" : "UN",
            std::move(lote),
            id * 0.5,
            46000.0 + id % 730};
}

inline ora::Binds stockBindsOf(const StockRow& r, int columns) {
    ora::Binds binds = {{"ID", r.id},
                        {"GRUPO", r.grupo},
                        {"NOME", r.nome},
                        {"PRECO", r.preco},
                        {"DATA", ora::Date{r.data}}};
    if (columns == 10)
        binds.insert({{"QUANTIDADE", r.quantidade},
                      {"UNIDADE", r.unidade},
                      {"LOTE", r.lote},
                      {"PESO", r.peso},
                      {"VALIDADE", ora::Date{r.validade}}});
    return binds;
}

// One table of each width on each side, the rows of ZELNA.PRODUTO in all four.
class StockData : public ProductData {
  public:
    static constexpr const char* kProductColumns =
        "ID NUMBER(10) PRIMARY KEY, GRUPO NUMBER(10) NOT NULL, NOME VARCHAR2(40), "
        "PRECO NUMBER(10,2), DATA DATE";
    static constexpr const char* kStockColumns =
        ", QUANTIDADE NUMBER(12,3), UNIDADE CHAR(2), LOTE VARCHAR2(20), PESO NUMBER(10,2), "
        "VALIDADE DATE";

    StockData() {
        ora::Session& s = session();
        s.execute(std::string("CREATE TABLE ZELNA.ESTOQUE (") + kProductColumns + kStockColumns +
                  ")");
        s.execute("CREATE INDEX ZELNA.IX_ESTOQUE_GRUPO ON ZELNA.ESTOQUE (GRUPO)");
        s.beginTransaction();
        for (int id = 1; id < kFirstStockId; ++id)
            s.execute(insertText(10), stockBindsOf(stockRowOf(id), 10));
        s.commit();
        runDirect(std::string("CREATE TABLE PLAIN5 (") + kProductColumns + ")");
        runDirect(std::string("CREATE TABLE PLAIN10 (") + kProductColumns + kStockColumns + ")");
        runDirect("CREATE INDEX IX_PLAIN5_GRUPO ON PLAIN5 (GRUPO)");
        runDirect("CREATE INDEX IX_PLAIN10_GRUPO ON PLAIN10 (GRUPO)");
        runDirect("INSERT INTO PLAIN5 SELECT * FROM \"ZELNA.PRODUTO\"");
        runDirect("INSERT INTO PLAIN10 SELECT * FROM \"ZELNA.ESTOQUE\"");
    }

    static std::string insertText(int columns) {
        return columns == 5
                   ? "INSERT INTO ZELNA.PRODUTO VALUES (:ID, :GRUPO, :NOME, :PRECO, :DATA)"
                   : "INSERT INTO ZELNA.ESTOQUE VALUES (:ID, :GRUPO, :NOME, :PRECO, :DATA, "
                     ":QUANTIDADE, :UNIDADE, :LOTE, :PESO, :VALIDADE)";
    }

    // The rows a turn inserts, made once so that neither side pays for them.
    static const std::vector<StockRow>& chunk() {
        static const std::vector<StockRow> made = [] {
            std::vector<StockRow> r;
            for (int id = kFirstStockId; id < kFirstStockId + kStockChunk; ++id)
                r.push_back(stockRowOf(id));
            return r;
        }();
        return made;
    }

    // The direct side's table: the server's own or the plain one.
    static std::string tableOf(int columns, bool serverTable) {
        return serverTable ? (columns == 5 ? "\"ZELNA.PRODUTO\"" : "\"ZELNA.ESTOQUE\"")
                           : "PLAIN" + std::to_string(columns);
    }

    // The insert prepared directly on SQLite into the table.
    ora::SqliteStatement directInsert(int columns, const std::string& table) {
        std::string parameters = "?1";
        for (int i = 2; i <= columns; ++i)
            parameters += ", ?" + std::to_string(i);
        return prepareDirect("INSERT INTO " + table + " VALUES (" + parameters + ")");
    }

    // The chunk inserted by the direct statement inside a transaction rolled back.
    __attribute__((noinline)) void insertDirectly(sqlite3_stmt* statement, int columns) {
        runDirect("BEGIN");
        for (const StockRow& r : chunk()) {
            sqlite3_bind_int64(statement, 1, r.id);
            sqlite3_bind_int64(statement, 2, r.grupo);
            bindText(statement, 3, r.nome);
            sqlite3_bind_double(statement, 4, r.preco);
            sqlite3_bind_double(statement, 5, r.data);
            if (columns == 10) {
                sqlite3_bind_double(statement, 6, r.quantidade);
                bindText(statement, 7, r.unidade);
                bindText(statement, 8, r.lote);
                sqlite3_bind_double(statement, 9, r.peso);
                sqlite3_bind_double(statement, 10, r.validade);
            }
            if (sqlite3_step(statement) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(direct()));
            sqlite3_reset(statement);
        }
        runDirect("ROLLBACK");
    }

  private:
    static void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }
};

}  // namespace bench
