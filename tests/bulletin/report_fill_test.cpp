// The server routine that writes a bulletin's printable report rows, called as the layout print
// calls it, on the demo plant: its rows are the window's section I source rows and section III
// as the text form prints it, summed per species; it writes once, and it refuses arguments that
// are not the bulletin's own.
#include <gtest/gtest.h>

#include <cmath>

#include "bulletin_figures/source_queries.h"
#include "platform/oracle/formats.h"
#include "server/demo.h"
#include "tests/bulletin/bulletin_fixture.h"
#include "tests/bulletin/source_figures.h"

namespace {

namespace demo = server::demo;
namespace queries = bulletin::source_queries;

// Fixture that connects in its constructor, so every helper below already has a session. The
// helpers find a bulletin, run the fill on it, rewrite the day's invoice items and read back what
// the fill wrote.
class ReportFill : public BulletinFixture {
  protected:
    ReportFill() { connect(); }

    // Returns the lowest bulletin id matching the day, company and type. NVL makes a bulletin with
    // no type match 'P', the same way bulletinRow reads it, so lookups and expectations agree on
    // the type.
    double bulletin(server::CivilDate day, const std::string& type, int company = 1) {
        return scalar(
                   "SELECT MIN(ID_BOLETIM_ABATE) FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA = :D"
                   " AND CODIGO_EMPRESA = :E AND NVL(TIPO_ABATE, 'P') = :T",
                   {{"D", dateOf(day)}, {"E", company}, {"T", type}})
            .number();
    }
    // Runs the routine with the bulletin's own six arguments. kReportFill's block commits, so the
    // written rows can be read back through any later query.
    void fill(const BulletinRow& b) { exec(kReportFill, reportFillArguments(b)); }
    // Sets the items of company 1's invoices of the bulletin's day.
    void setDayItems(const BulletinRow& b, const std::string& assignments) {
        // The assignments are spliced in as the SET clause, so callers pass column = value pairs,
        // such as "QUANTIDADE = 0". TRUNC matches invoices issued at any time of the bulletin's
        // day.
        exec("UPDATE ZELNA_PEC.ITEM_ESPECIE_NOTA SET " + assignments +
                 " WHERE SEQUENCIAL_NOTA_ENTRADA IN (SELECT SEQUENCIAL_NOTA_ENTRADA"
                 " FROM ZELNA_MAT.NOTA_ENTRADA WHERE TRUNC(DATA_EMISSAO) = :D AND CODIGO_EMPRESA = "
                 "1)",
             {{"D", b.day}});
    }

    // One written report row. The amounts stay ora::Value, so a test can tell a null unit value
    // from a zero and compare the stored decimals exactly.
    struct Row {
        double id;
        std::string place, group, species;
        ora::Value heads, unit, total, weight, credit;
    };
    // Reads the rows in id order. The first test walks them in this order against the expected
    // DE-then-FE sequence.
    std::vector<Row> rows(double bulletin) {
        auto read = session().execute(
            "SELECT ID_REL_BOLETIM_ABATE, LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO,"
            " DESCRICAO_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, PESO,"
            " VALOR_CREDITO FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B"
            " ORDER BY ID_REL_BOLETIM_ABATE",
            {{"B", bulletin}});
        std::vector<Row> found;
        while (read->next())
            found.push_back({read->value(0).number(), std::string(read->value(1).text()),
                             std::string(read->value(2).text()), std::string(read->value(3).text()),
                             read->value(4), read->value(5), read->value(6), read->value(7),
                             read->value(8)});
        return found;
    }
};

// Rounds an expected amount to two decimals the way ora formats it, so it compares equal to the
// stored value.
double cents(double value) {
    return ora::roundDecimal(value, 2);
}

// For each case, the expected lines are the Q_MesmaUF source lines, placed "DE", followed by the
// section III lines, placed "FE". The written rows must match them one for one, in that order,
// with nothing extra.
TEST_F(ReportFill, RowsAreTheSourceAndTextFormRowsSummedPerSpeciesInTheirOrder) {
    struct Case {
        const char* what;
        server::CivilDate day;
        std::string type;
        int company;
    };
    const Case cases[] = {
        {"own slaughter with both halves and a zero-quantity item", demo::kZeroQuantityItemDay, "P",
         1},
        {"slaughter for others", {2025, 1, 11}, "T", 1},
        {"more than sixteen section I rows", demo::kManySpeciesRowsDay, "P", 1},
        {"buffaloes from another state", demo::kBubalinosDay, "P", 1},
        {"an ungrouped company", demo::kManySpeciesRowsDay, "P", demo::kCompanyBarretos},
        {"a company of another state", demo::kManySpeciesRowsDay, "P", 3},
        {"two-item invoices from other states (bulletin 1)", {2025, 1, 1}, "P", 1},
        {"a special-regime farmer", demo::kComplementaryInvoiceDay, "P", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BulletinRow b = bulletinRow(session(), bulletin(c.day, c.type, c.company));
        fill(b);
        std::vector<Row> written = rows(b.id);
        // next walks the written rows. expected counts the lines the source figures call for, so a
        // short or long fill shows up as a count mismatch.
        std::size_t next = 0;
        std::size_t expected = 0;
        for (const auto& [place, lines] :
             {std::pair{"DE", sourceLines(session(), b, queries::Q_MesmaUF)},
              std::pair{"FE", sectionIIILines(session(), b)}}) {
            for (const SpeciesFigures& line : lines) {
                ++expected;
                // Stops the case before reading past the end of written when the fill wrote fewer
                // rows than expected.
                ASSERT_LT(next, written.size());
                const Row& row = written[next++];
                EXPECT_EQ(row.place, place);
                EXPECT_EQ(row.group, line.group);
                EXPECT_EQ(row.species, line.species);
                EXPECT_EQ(row.heads, ora::Value(line.heads));
                EXPECT_EQ(row.total, ora::Value(cents(line.total)));
                // The unit value is the line's total over its heads, rounded to cents; for
                // example, 10 heads and 25000 give 2500.00.
                EXPECT_EQ(row.unit, ora::Value(cents(line.total / line.heads)));
                // Weight is not rounded to cents, so it is compared within a tolerance instead of
                // exactly.
                EXPECT_NEAR(row.weight.number(), line.weight, 1e-6);
                EXPECT_EQ(row.credit, ora::Value(cents(line.credit)));
            }
        }
        // Guards against a vacuous pass: a case whose day had no source lines would otherwise
        // match zero written rows.
        EXPECT_GT(expected, 0u);
        EXPECT_EQ(written.size(), expected);
    }
}

// A second fill must leave the existing rows as they are. The hand-set 99 heads on the first row
// survives, and every row keeps its id.
TEST_F(ReportFill, ABulletinWithRowsKeepsThemAndTheirCorrections) {
    const BulletinRow b = bulletinRow(session(), bulletin(demo::kZeroQuantityItemDay, "P"));
    fill(b);
    const std::vector<Row> first = rows(b.id);
    exec("UPDATE ZELNA_PEC.REL_BOLETIM_ABATE SET QUANTIDADE = 99 WHERE ID_REL_BOLETIM_ABATE = :R",
         {{"R", first.front().id}});
    fill(b);
    const std::vector<Row> second = rows(b.id);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].id, first[i].id);
    EXPECT_EQ(second.front().heads, ora::Value(99));
}

// With every item of the day at zero heads, each species line has no heads. Its unit value must be
// null rather than a division by zero, while its total is still written.
TEST_F(ReportFill, ASpeciesLineWithoutHeadsHasNoUnitValue) {
    const BulletinRow b = bulletinRow(session(), bulletin(demo::kZeroQuantityItemDay, "P"));
    setDayItems(b, "QUANTIDADE = 0");
    fill(b);
    const std::vector<Row> written = rows(b.id);
    ASSERT_FALSE(written.empty());
    for (const Row& row : written) {
        EXPECT_EQ(row.heads, ora::Value(0));
        EXPECT_TRUE(row.unit.isNull()) << row.species;
        EXPECT_GT(row.total.number(), 0);
    }
}

TEST_F(ReportFill, AmountsAreRoundedHalfAwayFromZeroOnTheirDecimalDigits) {
    // Every item of the day: 2 heads, 2,01 in all, 50 % ICMS: a section I unit value of 1,005 and
    // a credit of 1,005 an item, neither of which a binary number holds exactly.
    const BulletinRow b = bulletinRow(session(), bulletin(demo::kZeroQuantityItemDay, "P"));
    setDayItems(b, "QUANTIDADE = 2, VALOR_TOTAL = 2.01, ALIQUOTA_ICMS = 50");
    fill(b);
    const std::vector<Row> written = rows(b.id);
    ASSERT_FALSE(written.empty());
    bool oddItems = false;
    for (const Row& row : written) {
        SCOPED_TRACE(row.species);
        // Each item carries 2 heads, so a line's item count is its heads halved; for example, 6
        // heads gives 3 items.
        const long long items = std::llround(row.heads.number() / 2);
        // An odd item count gives a credit ending in half a cent. This flag proves at least one
        // line exercised that rounding.
        oddItems = oddItems || items % 2 == 1;
        // Section III's totals add the ICMS paid at origin, and its credits are the text form's.
        if (row.place == "DE") {
            EXPECT_EQ(row.unit, ora::Value(1.01));
            // The per-item total of 2.01 is multiplied in integer cents to avoid binary error; for
            // example, 3 items give 603 / 100 = 6.03.
            EXPECT_EQ(row.total, ora::Value(static_cast<double>(201 * items) / 100));
            const long long creditCents = (1005LL * items + 5) / 10;  // 10.05% of 201, rounded
            // Worked through for 3 items: 1005 × 3 + 5 = 3020, and 3020 / 10 = 302 cents. The
            // exact 301.5 is thus rounded away from zero to 3.02.
            EXPECT_EQ(row.credit, ora::Value(static_cast<double>(creditCents) / 100));
        }
    }
    // Fails when no line had an odd item count, since the half-cent case would then be untested.
    EXPECT_TRUE(oddItems) << "no line ends in half a cent";
}

// Each case swaps one of the bulletin's own arguments for a wrong one. The routine must refuse it
// with the exact message and write no row.
TEST_F(ReportFill, ArgumentsThatAreNotTheBulletinsOwnAreRefusedAndNothingIsWritten) {
    const BulletinRow b = bulletinRow(session(), bulletin(demo::kZeroQuantityItemDay, "P"));
    // Shared prefix of the mismatch messages, built from the bulletin's number and year.
    const std::string name = "Boletim de abate 017/2025: ";
    struct Case {
        const char* bind;
        ora::Value value;
        std::string error;
    };
    // An unknown bulletin or company, and a grouping or type outside its allowed values, each get
    // their own error rather than the mismatch one. Well-formed values that differ from the
    // bulletin's get the mismatch error.
    const Case cases[] = {
        {"B", 999999, "ORA-20013: Boletim de abate 999999 não cadastrado."},
        {"B", ora::Value(), "ORA-20012: Informe o boletim de abate (RELATORIO_BOLETIM_ABATE)."},
        {"E", 2, "ORA-20014: " + name + "empresa informado (2) não é o do boletim (1)."},
        {"E", 99, "ORA-20011: Empresa 99 não cadastrada ou sem permissão para o usuário OPERADOR."},
        {"D", dateOf({2025, 1, 11}),
         "ORA-20014: " + name + "data informado (11/01/2025) não é o do boletim (10/01/2025)."},
        {"G", 2, "ORA-20014: " + name + "grupo de espécie informado (2) não é o do boletim (1)."},
        {"A", 0,
         "ORA-20014: " + name +
             "agrupamento por grupo de espécie informado (0) não é o do boletim (1)."},
        {"A", 2, "ORA-20003: Agrupamento por grupo de espécie inválido: 2 (use 0 ou 1)."},
        {"T", "T",
         "ORA-20014: " + name + "tipo de abate informado (Terceiro) não é o do boletim (Próprio)."},
        {"T", "X", "ORA-20003: Tipo de abate inválido: X (use P ou T)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bind);
        ora::Binds arguments = reportFillArguments(b);
        // Only the bind under test differs from the bulletin's own arguments.
        arguments[c.bind] = c.value;
        try {
            exec(kReportFill, arguments);
            // Reached only when the routine accepted the arguments.
            ADD_FAILURE() << "accepted";
        } catch (const ora::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        // Checked after each refusal, so no case may leave partial rows behind.
        EXPECT_TRUE(rows(b.id).empty());
    }
}

// Runs as a user without the insert right. The refusal names that user and the bulletin, and no
// rows are written.
TEST_F(ReportFill, AUserWithoutTheInsertRightCannotFill) {
    connect(demo::kUserWithoutInsert);
    const BulletinRow b = bulletinRow(session(), bulletin(demo::kZeroQuantityItemDay, "P"));
    try {
        fill(b);
        ADD_FAILURE() << "accepted";
    } catch (const ora::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ORA-20006: Usuário CONSULTA sem permissão para gerar o relatório do boletim "
                  "de abate 017/2025.");
    }
    EXPECT_TRUE(rows(b.id).empty());
}

}  // namespace
