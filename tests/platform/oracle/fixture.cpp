// The test installation's schema, routines and result rendering, statements run in order
// against what they render, and the stock tools' checks of a data file.
#include "tests/platform/oracle/fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/oracle/sqlite_handles.h"

namespace ora::testing {

void createSchema(Session& s) {
    s.execute(
        "CREATE TABLE ZELNA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) NOT NULL, RAZAO_SOCIAL "
        "VARCHAR2(60) NOT NULL, "
        "UF CHAR(2), LOGOTIPO BLOB, CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA))");
    s.execute(
        "CREATE TABLE ZELNA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE NUMBER(10) PRIMARY KEY, DESCRICAO "
        "VARCHAR2(30))");
    s.execute(
        "CREATE TABLE ZELNA_PEC.BOLETIM_ABATE (\n"
        "  ID_BOLETIM_ABATE NUMBER(10) CONSTRAINT PK_BOLETIM_ABATE PRIMARY KEY,\n"
        "  CODIGO_EMPRESA NUMBER(4) NOT NULL REFERENCES ZELNA_FIS.EMPRESA,\n"
        "  DATA DATE NOT NULL,\n"
        "  NUMERO NUMBER(5),\n"
        "  ANO NUMBER(4),\n"
        "  ID_GRUPO_ESPECIE NUMBER(10) CONSTRAINT FK_BOLETIM_GRUPO REFERENCES "
        "ZELNA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE),\n"
        "  TIPO_ABATE CHAR(1) CONSTRAINT CK_TIPO_ABATE CHECK (TIPO_ABATE IN ('P', 'T')),\n"
        "  QUANTIDADE NUMBER(10,2) DEFAULT 0,\n"
        "  OBSERVACAO VARCHAR2(20)\n"
        ")");
    s.execute(
        "CREATE INDEX ZELNA_PEC.IX_BOLETIM_DATA ON ZELNA_PEC.BOLETIM_ABATE (CODIGO_EMPRESA, DATA)");
    s.execute("CREATE SEQUENCE ZELNA_PEC.SQ_BOLETIM_ABATE START WITH 10 INCREMENT BY 5");
    s.execute(
        "CREATE TABLE ZELNA.ZELNA_SESSION (NAME VARCHAR2(60), C_VALUE VARCHAR2(200), N_VALUE "
        "NUMBER)");
    s.execute(
        "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorífico "
        "Ipê', 'SP')");
    s.execute(
        "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (2, 'Matadouro "
        "Sul', 'MS')");
    s.execute("INSERT INTO ZELNA_PEC.GRUPO_ESPECIE VALUES (1, 'BOVINOS')");
    s.execute("INSERT INTO ZELNA_PEC.GRUPO_ESPECIE VALUES (2, 'BUBALINOS')");
    const char* insert =
        "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO, "
        "ID_GRUPO_ESPECIE, "
        "TIPO_ABATE, QUANTIDADE) VALUES (:ID, :EMPRESA, :DATA, :NUMERO, 2024, :GRUPO, :TIPO, "
        ":QTDE)";
    // 45296 is 2024-01-05; the bulletin of the 6th has no type and no quantity.
    s.execute(insert, {{"ID", 1},
                       {"EMPRESA", 1},
                       {"DATA", Date{45296}},
                       {"NUMERO", 7},
                       {"GRUPO", 1},
                       {"TIPO", "P"},
                       {"QTDE", 10.5}});
    s.execute(insert, {{"ID", 2},
                       {"EMPRESA", 1},
                       {"DATA", Date{45296}},
                       {"NUMERO", 8},
                       {"GRUPO", 2},
                       {"TIPO", "T"},
                       {"QTDE", 4}});
    s.execute(insert, {{"ID", 3},
                       {"EMPRESA", 1},
                       {"DATA", Date{45297}},
                       {"NUMERO", 9},
                       {"GRUPO", 1},
                       {"TIPO", Value()},
                       {"QTDE", Value()}});
    s.execute(insert, {{"ID", 4},
                       {"EMPRESA", 2},
                       {"DATA", Date{45296.75}},
                       {"NUMERO", 1},
                       {"GRUPO", 1},
                       {"TIPO", "P"},
                       {"QTDE", 2}});
}

void registerRoutines(Installation& installation) {
    installation.registerProcedure("ZELNA.PKG_ZELNA.SET_EMPRESA",
                                   [](Session& s, const std::vector<Value>& args) {
                                       s.state()["EMPRESA"] = args.at(0);
                                       return Value();
                                   });
    installation.registerFunction(
        "ZELNA.PKG_ZELNA.GET_EMPRESA", [](Session& s, const std::vector<Value>&) {
            return s.state().count("EMPRESA") ? s.state()["EMPRESA"] : Value(1);
        });
    installation.registerFunction("ZELNA.PKG_ZELNA.GET_NO_INSERT",
                                  [](Session&, const std::vector<Value>&) { return Value(); });
    installation.registerFunction("ZELNA.PERMISSAO_EMPRESA",
                                  [](Session&, const std::vector<Value>& args) {
                                      return Value(args.at(0).number() == 1 ? 1 : 0);
                                  });
    installation.registerFunction(
        "ZELNA.PKG_ERRO.MENSAGEM_ERRO", [](Session&, const std::vector<Value>& args) {
            const Value& text = args.at(0);
            // A date reaches the routine as a date.
            return Value("Mensagem: " + (text.kind() == Kind::Date ? std::string("uma data")
                                                                   : std::string(text.text())));
        });
    installation.registerFunction("ZELNA.PKG_ZELNA.BLOQUEIA",
                                  [](Session&, const std::vector<Value>&) -> Value {
                                      throw Error(20001, "Empresa bloqueada");
                                  });
    // Writes a bulletin through the calling session, as the generation procedure does.
    installation.registerProcedure(
        "ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE",
        [](Session& s, const std::vector<Value>& args) {
            s.execute(
                "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, "
                "NUMERO, ANO, TIPO_ABATE) VALUES (ZELNA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, "
                ":EMPRESA, :DATA, 1, 2024, :TIPO)",
                {{"DATA", args.at(0)}, {"EMPRESA", args.at(1)}, {"TIPO", args.at(3)}});
            return Value();
        });
}

namespace {

const char* kindLetter(Kind k) {
    switch (k) {
        case Kind::Number:
            return "N";
        case Kind::Text:
            return "T";
        case Kind::Date:
            return "D";
        case Kind::Blob:
            return "B";
        default:
            return "?";
    }
}

std::string show(const Value& v) {
    char buffer[64];
    switch (v.kind()) {
        case Kind::Null:
            return "<null>";
        case Kind::Number:
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v.number(),
                                                     std::chars_format::general, 10)
                                           .ptr);
        case Kind::Text: {
            std::string quoted = "'";
            quoted += v.text();
            quoted += '\'';
            return quoted;
        }
        case Kind::Date: {
            // 25569 is 1970-01-01.
            const long long seconds = std::llround((v.date().days - 25569) * 86400);
            const std::time_t t = static_cast<std::time_t>(seconds);
            std::tm tm{};
            gmtime_r(&t, &tm);
            std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
            return buffer;
        }
        case Kind::Blob:
            return "<blob " + std::to_string(v.blob().size()) + ">";
    }
    return {};
}

// What render gives for the statement that run() runs.
template <typename Run>
std::string rendered(Run&& run) {
    try {
        std::unique_ptr<Cursor> cursor = run();
        if (cursor->columns().empty())
            return "rows:" + std::to_string(cursor->rowsAffected());
        std::string out;
        for (const Column& c : cursor->columns())
            out += (out.empty() ? "" : "|") + c.name + ":" + kindLetter(c.kind);
        while (cursor->next()) {
            out += "\n";
            for (std::size_t i = 0; i < cursor->columns().size(); ++i) {
                if (i)
                    out += '|';
                out += show(cursor->value(i));
            }
        }
        return out;
    } catch (const Error& e) {
        return e.what();
    }
}

}  // namespace

std::string render(Session& session, const std::string& sql, const Binds& binds) {
    return rendered([&] { return session.execute(sql, binds); });
}

std::string render(Session& session, const std::string& sql,
                   std::initializer_list<Binds::Braced> binds) {
    return rendered([&] { return session.execute(sql, binds); });
}

void runInOrder(Session& session, const std::vector<Step>& steps) {
    for (const Step& step : steps)
        EXPECT_EQ(render(session, step.sql), step.expected) << step.sql;
}

std::vector<std::string> stockFindings(const std::string& dataFile) {
    SqliteConnection file;
    EXPECT_EQ(sqlite3_open(dataFile.c_str(), file.receive()), SQLITE_OK);
    std::vector<std::string> found;
    for (const char* check : {"PRAGMA integrity_check", "PRAGMA foreign_key_check"}) {
        SqliteStatement stmt;
        sqlite3_prepare_v2(file.get(), check, -1, stmt.receive(), nullptr);
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    }
    return found;
}

std::vector<std::string> sequenceDraws(Session& session, const std::string& options,
                                       std::size_t count,
                                       const std::function<std::string()>& draw) {
    const std::string created = render(session, "CREATE SEQUENCE ZELNA.SQ " + options);
    if (created != "rows:0")
        return {created};
    std::vector<std::string> draws;
    while (draws.size() < count)
        draws.push_back(draw());
    render(session, "DROP SEQUENCE ZELNA.SQ");
    return draws;
}

}  // namespace ora::testing
