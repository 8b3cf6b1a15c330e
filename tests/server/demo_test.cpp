// The demo plant: the same content at every size and on every run, the cases the bulletin singles
// out, and the schema's keys, checks and cascades on it.
#include <gtest/gtest.h>

#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/routine_support.h"

namespace {

using server::firstValue;
namespace demo = server::demo;

// Turns a demo civil date into the engine's date.
ora::Date dateOf(server::CivilDate civil) {
    return server::dateOf(civil.year, civil.month, civil.day);
}

// Counts and sums of the cattle purchases and the bulletins from the first of January 2025 on.
std::string januaryDigest(ora::Session& session) {
    // Each query joins its aggregates into one text, so one string comparison covers counts and
    // sums; :DIA limits every one of them to 2025 on.
    const char* queries[] = {
        "SELECT COUNT(*) || ' ' || SUM(IOC.QUANTIDADE) || ' ' || ROUND(SUM(IOC.QUANTIDADE * "
        "IOC.VALOR_UNITARIO), 2)"
        "  FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC, ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC"
        " WHERE IOC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO AND OC.DATA_ABATE >= :DIA",
        "SELECT COUNT(*) || ' ' || ROUND(SUM(VALOR_ICMS), 2)"
        "  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP, ZELNA_PEC.ORDEM_COMPRA_GADO OC"
        " WHERE OC.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO AND OC.DATA_ABATE >= :DIA",
        "SELECT COUNT(*) || ' ' || ROUND(SUM(PESO), 1) FROM ZELNA_PEC.LOTE_ABATE_PRECO LAP,"
        " ZELNA_PEC.LOTE_ABATE LA WHERE LA.ID_LOTE_ABATE = LAP.ID_LOTE_ABATE AND LA.DATA_ABATE >= "
        ":DIA",
        "SELECT COUNT(*) || ' ' || ROUND(SUM(VALOR_TOTAL), 2) || ' ' ||"
        " SUM(COMPLEMENTO) FROM ZELNA_MAT.NOTA_ENTRADA WHERE DATA_EMISSAO >= :DIA",
        "SELECT COUNT(*) || ' ' || SUM(CANCELADO) || ' ' || ROUND(SUM(ICMS_ORIGEM), 2) FROM "
        "ZELNA_PEC.ACERTO"
        " WHERE DATA_ACERTO >= :DIA",
        "SELECT COUNT(*) || ' ' || SUM(NUMERO * CODIGO_EMPRESA) || ' ' || SUM(ID_GRUPO_ESPECIE) ||"
        " ' ' || SUM(AGRUPADO_GRUPO_ESPECIE) || ' ' || SUM(DECODE(TIPO_ABATE, 'T', 1, 0))"
        "  FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA >= :DIA",
    };
    // One line per query, in the order above, so a mismatch shows which table differs.
    std::string digest;
    for (const char* query : queries)
        digest +=
            std::string(firstValue(session, query, {{"DIA", server::dateOf(2025, 1, 1)}}).text()) +
            "\n";
    return digest;
}

// The same size built twice and the larger size must agree on everything from January 2025 on.
TEST(DemoPlant, EverySizeAndEveryRunHoldsTheSameLastMonth) {
    auto month = server::inMemoryDemoInstallation(server::DemoSize::Month);
    auto again = server::inMemoryDemoInstallation(server::DemoSize::Month);
    auto twoMonths = server::inMemoryDemoInstallation(server::DemoSize::TwoMonths);
    ora::Session first(month), second(again), larger(twoMonths);
    const std::string digest = januaryDigest(first);
    EXPECT_EQ(januaryDigest(second), digest);
    EXPECT_EQ(januaryDigest(larger), digest);
    // With January equal, a larger total means the two-month plant's earlier month holds bulletins
    // too.
    EXPECT_GT(firstValue(larger, "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE").number(),
              firstValue(first, "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE").number());
    // No bulletin from the first day left for generation on.
    EXPECT_EQ(firstValue(first, "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA >= :DIA",
                         {{"DIA", dateOf(demo::kFirstDayWithoutBulletins)}}),
              ora::Value(0));
}

// The suite's two tests share one Month installation, built once before the first of them.
class DemoCasesTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        installation_ = server::inMemoryDemoInstallation(server::DemoSize::Month);
    }
    static void TearDownTestSuite() { installation_.reset(); }
    static std::shared_ptr<ora::Installation> installation_;
};
// Out-of-class definition the static member needs; TearDownTestSuite resets it.
std::shared_ptr<ora::Installation> DemoCasesTest::installation_;

TEST_F(DemoCasesTest, HoldsTheCasesTheBulletinSinglesOut) {
    ora::Session session(installation_);
    // Every query binds :DIA, with ':DIA IS NOT NULL' where the day does not matter, so all cases
    // run with the same single bind.
    struct Case {
        const char* what;
        const char* query;  // counts the rows that show the case
        server::CivilDate day;
    };
    // Each case names a day on which the demo must hold at least one matching row.
    const Case cases[] = {
        {"three companies in SP and MS",
         "SELECT COUNT(*) FROM ZELNA_FIS.EMPRESA WHERE UF IN ('SP', 'MS') AND :DIA IS NOT NULL",
         demo::kLastDay},
        {"a company without a logo",
         "SELECT COUNT(*) FROM ZELNA_FIS.EMPRESA WHERE LOGOTIPO IS NULL AND CODIGO_EMPRESA = 3"
         " AND :DIA IS NOT NULL",
         demo::kLastDay},
        {"the species group BUBALINOS",
         "SELECT COUNT(*) FROM ZELNA_PEC.GRUPO_ESPECIE GE, ZELNA_PEC.ESPECIE_GADO EG"
         " WHERE EG.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE AND GE.DESCRICAO = 'BUBALINOS'"
         " AND :DIA IS NOT NULL",
         demo::kLastDay},
        {"a complementary invoice with its ICMS entry",
         "SELECT COUNT(*) FROM ZELNA_MAT.NOTA_ENTRADA NE, ZELNA_MAT.TRIBUTACAO_ENTRADA TE"
         " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND NE.COMPLEMENTO = 1"
         " AND TE.CODIGO_TIPO_IMPOSTO = 1 AND NE.CODIGO_EMPRESA = 1"
         " AND TRUNC(NE.DATA_EMISSAO) = :DIA",
         demo::kComplementaryInvoiceDay},
        {"a special-regime farmer from another state",
         "SELECT COUNT(*) FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC, ZELNA_VEN.ENTIDADE E,"
         " ZELNA_PEC.PROPRIEDADE_RURAL P, ZELNA_FIN.CEP C, ZELNA_FIN.CIDADE CID"
         " WHERE E.ID_ENTIDADE = OC.ID_ENTIDADE AND E.REGIME_ESPECIAL = 1"
         " AND P.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL AND C.CEP = P.CEP"
         " AND CID.CODIGO_CIDADE = C.CODIGO_CIDADE AND CID.UF <> 'SP'"
         " AND OC.CODIGO_EMPRESA = 1 AND OC.DATA_ABATE = :DIA",
         demo::kComplementaryInvoiceDay},
        {"a cancelled settlement",
         "SELECT COUNT(*) FROM ZELNA_PEC.ACERTO WHERE CANCELADO = 1 AND DATA_ACERTO = :DIA",
         demo::kCancelledSettlementDay},
        {"a zero-quantity item",
         "SELECT COUNT(*) FROM ZELNA_PEC.ITEM_ESPECIE_NOTA IT, ZELNA_MAT.NOTA_ENTRADA NE"
         " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = IT.SEQUENCIAL_NOTA_ENTRADA AND IT.QUANTIDADE = 0"
         " AND TRUNC(NE.DATA_EMISSAO) = :DIA",
         demo::kZeroQuantityItemDay},
        {"a long document text",
         "SELECT COUNT(*) FROM ZELNA_PEC.ACERTO WHERE LENGTH(DOCUMENTO_ICMS) > 255"
         " AND DATA_ACERTO = :DIA",
         demo::kLongDocumentDay},
        {"buffaloes from another state",
         "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE B WHERE B.ID_GRUPO_ESPECIE = 2"
         " AND B.CODIGO_EMPRESA = 1 AND B.DATA = :DIA",
         demo::kBubalinosDay},
    };
    // The count must be above zero; c.what names the case that failed.
    for (const Case& c : cases)
        EXPECT_GT(firstValue(session, c.query, {{"DIA", dateOf(c.day)}}).number(), 0) << c.what;

    // Every company buys from farms of its own state and of others.
    auto rows = session.execute(
        "SELECT OC.CODIGO_EMPRESA, SUM(DECODE(CID.UF, E.UF, 1, 0)), SUM(DECODE(CID.UF, E.UF, 0, 1))"
        "  FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC, ZELNA_FIS.EMPRESA E,"
        "       ZELNA_PEC.PROPRIEDADE_RURAL P, ZELNA_FIN.CEP C, ZELNA_FIN.CIDADE CID"
        " WHERE E.CODIGO_EMPRESA = OC.CODIGO_EMPRESA AND P.ID_PROPRIEDADE_RURAL = "
        "OC.ID_PROPRIEDADE_RURAL"
        "   AND C.CEP = P.CEP AND CID.CODIGO_CIDADE = C.CODIGO_CIDADE"
        " GROUP BY OC.CODIGO_EMPRESA ORDER BY OC.CODIGO_EMPRESA");
    // DECODE splits each company's purchases into farms of the company's own state, column 1, and
    // of other states, column 2; both must be above zero.
    int companies = 0;
    while (rows->next()) {
        ++companies;
        EXPECT_GT(rows->value(1).number(), 0) << "company " << rows->value(0).number();
        EXPECT_GT(rows->value(2).number(), 0) << "company " << rows->value(0).number();
    }
    // Exactly three companies have purchases.
    EXPECT_EQ(companies, 3);
}

TEST_F(DemoCasesTest, SchemaRefusesWhatBreaksItsKeysAndChecks) {
    ora::Session session(installation_);
    // The lowest bulletin id of company 1, copied below to collide on its number.
    const ora::Value bulletin =
        firstValue(session,
                   "SELECT MIN(ID_BOLETIM_ABATE) FROM ZELNA_PEC.BOLETIM_ABATE"
                   " WHERE CODIGO_EMPRESA = 1");
    // Only the bound values differ between the cases that use this insert, so each error comes
    // from the value that case sets.
    const std::string insertBulletin =
        "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO,"
        " ID_GRUPO_ESPECIE, TIPO_ABATE) VALUES (999999, :EMPRESA, :DATA, :NUMERO, 2030, 1, :TIPO)";
    // The 0.25 and 0.5 added below are 6:00 and noon of this day, which the date checks refuse.
    const ora::Date day = server::dateOf(2030, 3, 4);
    struct Case {
        const char* what;
        std::string statement;
        ora::Binds binds;
        int code;
    };
    // The codes are Oracle's: 2290 a check failed, 2291 a parent key missing, 1 a unique key
    // taken, 2292 child rows present. The copy case reuses an existing row under a new id,
    // colliding on company, year and number.
    const Case cases[] = {
        {"a bulletin date with a time of day",
         insertBulletin,
         {{"EMPRESA", 1}, {"DATA", ora::Date{day.days + 0.25}}, {"NUMERO", 1}, {"TIPO", "P"}},
         2290},
        {"an unknown slaughter type",
         insertBulletin,
         {{"EMPRESA", 1}, {"DATA", day}, {"NUMERO", 1}, {"TIPO", "X"}},
         2290},
        {"an unknown company",
         insertBulletin,
         {{"EMPRESA", 7}, {"DATA", day}, {"NUMERO", 1}, {"TIPO", "P"}},
         2291},
        {"a number taken in the company's year",
         "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO,"
         " ID_GRUPO_ESPECIE) SELECT 999998, CODIGO_EMPRESA, DATA, NUMERO, ANO, ID_GRUPO_ESPECIE"
         " FROM ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :ID",
         {{"ID", bulletin}},
         1},
        {"a species group in use",
         "DELETE ZELNA_PEC.GRUPO_ESPECIE WHERE ID_GRUPO_ESPECIE = 1",
         {},
         2292},
        {"a slaughter date with a time of day",
         "UPDATE ZELNA_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = :DATA WHERE ID_ORDEM_COMPRA_GADO = 1",
         {{"DATA", ora::Date{day.days + 0.5}}},
         2290},
    };
    // ADD_FAILURE rather than FAIL, so one accepted statement does not hide the cases after it.
    for (const Case& c : cases) {
        try {
            session.execute(c.statement, c.binds);
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const ora::Error& error) {
            EXPECT_EQ(error.code(), c.code) << c.what << ": " << error.what();
        }
    }

    // Deleting a bulletin takes its certificates and printable rows with it.
    const std::string certificates =
        "SELECT COUNT(*) FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO WHERE ID_BOLETIM_ABATE = :ID";
    const ora::Value recent = firstValue(
        session, "SELECT MAX(ID_BOLETIM_ABATE) FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO");
    // The demo gives this bulletin exactly two certificates; ASSERT stops the test if not, since
    // the cascade check would then prove nothing.
    ASSERT_EQ(firstValue(session, certificates, {{"ID", recent}}), ora::Value(2));
    // Deleted in this session without a commit; the count right after must already show the
    // cascade.
    session.execute("DELETE ZELNA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :ID",
                    {{"ID", recent}});
    EXPECT_EQ(firstValue(session, certificates, {{"ID", recent}}), ora::Value(0));
}

}  // namespace
