// ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS on the demo plant, run through the block the
// statement's layout print runs: the rows it writes against the figures worked out from the
// source tables, written once, in the caller's transaction, and refused for arguments that are
// not the bulletin's own.
#include <gtest/gtest.h>

#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/routine_support.h"
#include "tests/bulletin/statement_expectation.h"

namespace {

using server::firstValue;
namespace demo = server::demo;

const char* const kFill =
    "BEGIN\n"
    "  ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS(:P_BOLETIM_ABATE, :P_DATA, "
    ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_UF, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);\n"
    "  COMMIT;\n"
    "END;";

ora::Date dateOf(server::CivilDate civil) {
    return server::dateOf(civil.year, civil.month, civil.day);
}

class StatementRows : public testing::Test {
  protected:
    StatementRows() {
        session.execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(1); END;");
        bulletin = firstValue(session,
                              "SELECT ID_BOLETIM_ABATE FROM ZELNA_PEC.BOLETIM_ABATE"
                              " WHERE CODIGO_EMPRESA = 1 AND DATA = :DATA",
                              {{"DATA", day}})
                       .number();
    }

    // The block with the bulletin's own arguments, some replaced.
    void fill(ora::Session& on, const ora::Binds& changes = {}) {
        ora::Binds binds{{"P_BOLETIM_ABATE", bulletin},
                         {"P_DATA", day},
                         {"P_CODIGO_EMPRESA", 1},
                         {"P_GRUPO_ESPECIE", demo::kGroupBovinos},
                         {"P_UF", "SP"},
                         {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1},
                         {"TIPO_ABATE", "P"}};
        for (const auto& [name, value] : changes)
            binds[name] = value;
        on.execute(kFill, binds);
    }
    double rowCount() {
        return firstValue(session,
                          "SELECT COUNT(*) FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS"
                          " WHERE ID_BOLETIM_ABATE = :B",
                          {{"B", bulletin}})
            .number();
    }

    std::shared_ptr<ora::Installation> installation =
        server::inMemoryDemoInstallation(server::DemoSize::Month);
    ora::Session session{installation, demo::kUserOperator};
    const ora::Date day = dateOf(demo::kComplementaryInvoiceDay);
    double bulletin = 0;
};

TEST_F(StatementRows, WritesTheDaysEntriesFromOtherStatesWithTheirCredits) {
    fill(session);
    const auto expected = expectedStatement(session, bulletinRow(session, bulletin));
    ASSERT_EQ(expected.size(), 6u);
    auto rows = session.execute(
        "SELECT NUMERO_NFE, UF, BASE_CALCULO, ALIQUOTA_ICMS, ICMS_PAGO, VALOR_OPERACAO,"
        "       ICMS_INCIDENTE, CONTA_GRAFICA, DATA_ICMS, ESPECIE_ICMS, SERIE_ICMS, DOCUMENTO_ICMS,"
        "       CIDADE_ICMS, SERIE"
        "  FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS WHERE ID_BOLETIM_ABATE = :B ORDER BY NUMERO_NFE",
        {{"B", bulletin}});
    for (const ExpectedStatementRow& want : expected) {
        ASSERT_TRUE(rows->next());
        SCOPED_TRACE("entry invoice " + server::numberText(want.numeroNfe));
        EXPECT_EQ(rows->value(0), ora::Value(want.numeroNfe));
        EXPECT_EQ(rows->value(1), ora::Value(want.uf));
        EXPECT_EQ(rows->value(2), ora::Value(want.base));
        EXPECT_EQ(rows->value(3), ora::Value(want.rate));
        EXPECT_EQ(rows->value(4), ora::Value(want.icmsPago));
        EXPECT_EQ(rows->value(5), want.operation ? ora::Value(*want.operation) : ora::Value());
        EXPECT_EQ(rows->value(6), ora::Value(want.incidente));
        EXPECT_EQ(rows->value(7), ora::Value(want.credit));
        EXPECT_EQ(rows->value(13), ora::Value("1"));
        if (!want.operation) {
            // The complementary invoice: its city, no proof date, species nor document.
            for (int column : {8, 9, 10, 11})
                EXPECT_TRUE(rows->value(column).isNull()) << column;
            EXPECT_EQ(rows->value(12), ora::Value("DOURADOS"));
        } else {
            EXPECT_EQ(rows->value(8), ora::Value(ora::Date{day.days - 1}));
            EXPECT_EQ(rows->value(9), ora::Value("GNRE"));
            EXPECT_EQ(rows->value(10), ora::Value("1"));
            EXPECT_FALSE(rows->value(11).isNull());
        }
    }
    EXPECT_FALSE(rows->next());
    EXPECT_EQ(firstValue(session,
                         "SELECT DOCUMENTO_ICMS FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS"
                         " WHERE ID_BOLETIM_ABATE = :B AND NUMERO_NFE = 100030",
                         {{"B", bulletin}}),
              ora::Value("GNRE 35000062"));
    EXPECT_EQ(firstValue(session,
                         "SELECT DOCUMENTO_ICMS FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS"
                         " WHERE ID_BOLETIM_ABATE = :B AND NUMERO_NFE = 100032",
                         {{"B", bulletin}}),
              ora::Value("1125 e 1129 a 1130"));
}

TEST_F(StatementRows, RowsAreWrittenOnceAndCorrectionsSurvive) {
    fill(session);
    const double written = rowCount();
    session.execute(
        "UPDATE ZELNA_PEC.REL_DEMONSTRATIVO_ICMS SET CONTA_GRAFICA = 1 WHERE ID_BOLETIM_ABATE = :B",
        {{"B", bulletin}});
    fill(session);
    EXPECT_EQ(rowCount(), written);
    EXPECT_EQ(firstValue(session,
                         "SELECT SUM(CONTA_GRAFICA) FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS"
                         " WHERE ID_BOLETIM_ABATE = :B",
                         {{"B", bulletin}}),
              ora::Value(written));
}

TEST_F(StatementRows, RunsInTheCallersTransaction) {
    session.beginTransaction();
    session.execute(
        "BEGIN ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS(:B, :D, 1, 1, 'SP', 1, 'P'); "
        "END;",
        {{"B", bulletin}, {"D", day}});
    EXPECT_GT(rowCount(), 0);
    session.rollback();
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(StatementRows, ArgumentsThatAreNotTheBulletinsOwnWriteNothing) {
    struct Case {
        const char* what;
        ora::Binds changes;
        const char* user;
        int code;
    };
    const Case cases[] = {
        {"another company", {{"P_CODIGO_EMPRESA", 2}}, demo::kUserOperator, 20014},
        {"another day", {{"P_DATA", ora::Date{day.days + 1}}}, demo::kUserOperator, 20014},
        {"another group", {{"P_GRUPO_ESPECIE", demo::kGroupOvinos}}, demo::kUserOperator, 20014},
        {"another state", {{"P_UF", "MS"}}, demo::kUserOperator, 20014},
        {"no state", {{"P_UF", ora::Value()}}, demo::kUserOperator, 20003},
        {"another type", {{"TIPO_ABATE", "T"}}, demo::kUserOperator, 20014},
        {"ungrouped", {{"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 0}}, demo::kUserOperator, 20014},
        {"no bulletin", {{"P_BOLETIM_ABATE", 999999}}, demo::kUserOperator, 20013},
        {"user without insert", {}, demo::kUserWithoutInsert, 20006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ora::Session caller(installation, c.user);
        caller.execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(1); END;");
        try {
            fill(caller, c.changes);
            ADD_FAILURE() << "accepted";
        } catch (const ora::Error& error) {
            EXPECT_EQ(error.code(), c.code) << error.what();
        }
        EXPECT_EQ(rowCount(), 0);
    }
}

}  // namespace
