// The criteria filter over the demo plant: the producer invoices it lists are exactly those a
// statement with the same conditions, written by hand with bound values, selects.
#include "forms/c_filtro_global2.h"

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/ui/robot.h"
#include "server/demo.h"
#include "tests/forms/filters/criteria_rows.h"
#include "tests/platform/db/test_server.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

// Reads the first column of each row left in the cursor; the number is taken as a double and cut
// to an integer.
std::vector<long long> column(ora::Cursor& cursor) {
    std::vector<long long> values;
    while (cursor.next()) {
        values.push_back(static_cast<long long>(cursor.value(0).number()));
    }
    return values;
}

// Builds the demo installation in memory and runs the filter over the producer invoices. Its
// result is compared with a hand-written statement using bound dates and amounts. The filter adds
// no parentheses, so the expected statement relies on AND binding tighter than OR: (between AND
// greater) OR on the day.
TEST(DemoFilter, ListsExactlyTheInvoicesTheCriteriaName) {
    TestServer demo("DEMOFILTER", server::inMemoryDemoInstallation(server::DemoSize::Month));
    db::TDatabase data{"Data_Base"};
    demo.connect(data);

    db::TQuery invoices{"MainTable"};
    invoices.DatabaseName = "Data_Base";
    invoices.SQL = {"SELECT * FROM (SELECT ID_NOTA_FISCAL_PRODUTOR, SERIE, DATA_EMISSAO,",
                    "  VALOR_TOTAL FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR)", "/* Clausula ORDER BY */",
                    "ORDER BY \"ID_NOTA_FISCAL_PRODUTOR\""};
    invoices.Open();
    // The count before filtering lets the end of the test show that the filter actually narrowed
    // the list.
    const int all = invoices.RecordCount();

    ui::Robot robot;
    TF_FiltroGlobal2 dialog;
    // "20.000,50" is read with a dot between thousands and a comma before decimals, so it equals
    // the 20000.5 bound as MINIMUM below.
    const std::vector<std::vector<const char*>> rows = {
        {"E", "DATA_EMISSAO", "ENTRE", "06/01/2025", "10/01/2025"},
        {"E", "VALOR_TOTAL", "MAIOR", "20.000,50"},
        {"OU", "DATA_EMISSAO", "IGUAL", "20/01/2025"},
    };
    addCriteria(dialog, rows);
    robot.duringNextModal([&](ui::TForm& f) { robot.click(&f, "B_OK"); });
    dialog.Filtro(invoices);
    robot.check();
    ASSERT_TRUE(dialog.OK);

    std::vector<long long> listed;
    for (invoices.First(); !invoices.Eof(); invoices.Next()) {
        // IDs are read as floats and cut to integers, as column() does, so the two lists compare
        // element by element.
        listed.push_back(
            static_cast<long long>(invoices.FieldByName("ID_NOTA_FISCAL_PRODUTOR").AsFloat()));
    }
    const auto expected = demo.session().execute(
        "SELECT ID_NOTA_FISCAL_PRODUTOR FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR "
        "WHERE DATA_EMISSAO BETWEEN :FIRST AND :LAST AND VALOR_TOTAL > :MINIMUM "
        "OR DATA_EMISSAO = :DAY ORDER BY ID_NOTA_FISCAL_PRODUTOR",
        {{"FIRST", ora::Date{db::EncodeDate(2025, 1, 6)}},
         {"LAST", ora::Date{db::EncodeDate(2025, 1, 10)}},
         {"MINIMUM", 20000.5},
         {"DAY", ora::Date{db::EncodeDate(2025, 1, 20)}}});
    const std::vector<long long> named = column(*expected);
    EXPECT_EQ(listed, named);
    // A non-empty result smaller than the full count rules out both an empty list and an
    // unfiltered list passing the comparison.
    EXPECT_FALSE(named.empty());
    EXPECT_LT(static_cast<int>(named.size()), all);
}

}  // namespace
