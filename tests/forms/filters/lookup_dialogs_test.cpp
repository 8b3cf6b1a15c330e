// The three lookup dialogs on real windows over the embedded server: word search, field and
// operator searches with quotes in the typed text, title-click orderings, the single-row pick
// and the ROWID column kept out of sight.
#include <gtest/gtest.h>

#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global2.h"
#include "forms/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "tests/forms/filters/dialog_fixture.h"
#include "tests/forms/filters/qt_print.h"

namespace {

using LookupDialogs = DialogFixture;

// Collects one field as text from every row, leaving the query at Eof.
std::vector<std::string> column(db::TQuery& query, const char* field) {
    std::vector<std::string> values;
    for (query.First(); !query.Eof(); query.Next()) {
        values.push_back(query.FieldByName(field).AsString());
    }
    return values;
}

// Before anything is typed, the parameter is "%%" and the five named rows are listed; the NULL
// name never matches LIKE. The typed word is trimmed, put in upper case and bound, never spliced,
// so D'AVILA is found as typed. Title clicks alternate ascending and descending and rewrite the
// statement's order clause.
TEST_F(LookupDialogs, WordSearchBindsTheTypedWordAndTitleClicksToggleTheOrder) {
    TF_PesquisaGlobal dialog;
    dialog.Query.SQL = {"SELECT ID, NOME FROM ZELNA.ITEM", "WHERE NOME LIKE :WordSearch"};
    dialog.ResultField = 2;
    dialog.WordSearch = true;
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_EQ(dialog.Query.ParamByName("WordSearch").Value(), ora::Value("%%"));
        EXPECT_EQ(dialog.Query.RecordCount(), 5) << "an empty box lists every named row";
        EXPECT_TRUE(dialog.Pesquisar1->isEnabled());
        robot.type(&dialog, "Word_Search", " boi ");
        robot.pressKey(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.Query.ParamByName("WordSearch").Value(), ora::Value("%BOI%"));
        EXPECT_EQ(dialog.activeControl(), dialog.DBGrid1);
        EXPECT_EQ(column(dialog.Query, "NOME"), std::vector<std::string>({"BOI", "BOIADA"}));

        dialog.RadioButton3->setChecked(true);
        robot.type(&dialog, "Word_Search", "d'avila");
        robot.click(&f, "B_Pesquisa");
        EXPECT_EQ(column(dialog.Query, "NOME"), std::vector<std::string>({"D'AVILA"}));

        dialog.RadioButton2->setChecked(true);
        dialog.Word_Search->clear();
        robot.click(&f, "B_Pesquisa");
        const std::vector<std::string> ascending = {"BOI", "BOIADA", "D'AVILA", "NOVILHO", "VACA"};
        std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
        for (const auto& expected : {ascending, descending, ascending}) {
            // The same title is clicked three times: ascending, then descending, then ascending
            // again.
            dialog.DBGrid1->OnTitleClick(dialog.DBGrid1->column(1));
            EXPECT_EQ(column(dialog.Query, "NOME"), expected);
        }
        EXPECT_EQ(QString::fromStdString(dialog.Query.SQL.Text()),
                  "SELECT ID, NOME FROM ZELNA.ITEM\r\n   where NOME LIKE :WordSearch order by "
                  "\"NOME\" ASC /* ORDER ASC */\r\n");
        // In ascending order, the third row is D'AVILA, id 4.
        dialog.Query.SetRecNo(3);  // D'AVILA
        robot.click(&f, "B_OK");
    });
    // Open returns the chosen row's NOME and closes the query; GetResults still gives that row's
    // fields afterwards.
    EXPECT_EQ(dialog.Open(), ora::Value("D'AVILA"));
    robot.check();
    EXPECT_FALSE(dialog.Query.Active());
    EXPECT_EQ(dialog.GetResults(1), ora::Value(4));

    // Cancelling returns null but leaves the results of the last confirmed pick in place.
    robot.duringNextModal([&](ui::TForm& f) { robot.click(&f, "B_Cancela"); });
    EXPECT_TRUE(dialog.Open().isNull());
    robot.check();
    EXPECT_EQ(dialog.GetResults(2), ora::Value("D'AVILA")) << "the last row picked";
}

// Each search combines a field, an operator and a case mode. "oi" finds BOI and BOIADA in
// upper-case mode. "ca" with RadioIdentico finds nothing, since the names are stored in upper
// case. The quote-bearing "<>" text is compared as a literal, so it lists every named row in table
// order while the NULL name drops out.
TEST_F(LookupDialogs, WrappedSearchUsesTheChosenFieldOperatorAndCase) {
    TF_PesquisaGlobal2 dialog;
    struct Search {
        const char* field;
        const char* operador;
        QRadioButton* mode;
        const char* typed;
        std::vector<std::string> names;
    };
    const Search searches[] = {
        {"NOME", "Contendo", dialog.RadioMaiuscula, "oi", {"BOI", "BOIADA"}},
        {"NOME", "Iniciado", dialog.RadioMinuscula, "NO", {"NOVILHO"}},
        {"NOME", "Finalizado", dialog.RadioIdentico, "ca", {}},
        {"NOME", "=", dialog.RadioIdentico, "D'AVILA", {"D'AVILA"}},
        {"NOME",
         "<>",
         dialog.RadioMaiuscula,
         "x' OR 'a'='a",
         {"BOI", "VACA", "NOVILHO", "D'AVILA", "BOIADA"}},
        {"NOME", ">=", dialog.RadioIdentico, "NOVILHO", {"VACA", "NOVILHO"}},
    };
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_EQ(dialog.activeControl(), dialog.Word_Search);
        EXPECT_EQ(dialog.ComboBox1->currentText(), "NOME");
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        for (const Search& s : searches) {
            dialog.ComboBox1->setCurrentText(s.field);
            dialog.ComboBox2->setCurrentText(s.operador);
            s.mode->setChecked(true);
            robot.type(&dialog, "Word_Search", QString::fromUtf8(s.typed));
            robot.click(&f, "B_Pesquisa");
            EXPECT_EQ(column(dialog.Query, "NOME"), s.names) << s.operador << " " << s.typed;
        }
        // The title click sorts the last result, VACA and NOVILHO, by NOME; the first row is then
        // NOVILHO, id 3, which OK returns.
        dialog.DBGrid1->OnTitleClick(dialog.DBGrid1->column(1));
        EXPECT_EQ(column(dialog.Query, "NOME"), std::vector<std::string>({"NOVILHO", "VACA"}));
        dialog.Query.First();
        robot.click(&f, "B_OK");
    });
    EXPECT_EQ(dialog.Open("SELECT ID, NOME FROM ZELNA.ITEM", 1, 2, 1, pgWordSearch), ora::Value(3));
    robot.check();

    // With pgSingle the search panel and button are hidden and the menu item is disabled. Enter on
    // the grid confirms the current row, the first in descending order, id 6.
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_TRUE(dialog.Panel1->isHidden());
        EXPECT_TRUE(dialog.B_Pesquisa->isHidden());
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        robot.focus(&dialog, "DBGrid1");
        robot.pressKey(&f, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Open("SELECT ID FROM ZELNA.ITEM ORDER BY ID DESC", 1, 1, 1, pgSingle),
              ora::Value(6))
        << "Enter on the grid confirms";
    robot.check();
}

// The ROWID column is left out of the field list and hidden in the grid, and " NOME " is chosen as
// the starting field. B_Localiza turns on only when text is typed. "boi" narrows the list to two
// rows and goes back to the first, and "vac" followed by Enter picks the single row left, VACA, id
// 2.
TEST_F(LookupDialogs, LocalizeOrdersHidesRowIdAndPicksASingleFoundRow) {
    TF_PesquisaGlobal5 dialog;
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_EQ(dialog.ComboBox1->count(), 2);
        EXPECT_EQ(dialog.ComboBox1->findText("ROWID"), -1);
        EXPECT_EQ(dialog.ComboBox1->currentText(), "NOME") << "DefaultField counts ROWID";
        EXPECT_FALSE(dialog.Query.FieldByName("ROWID").Visible);
        EXPECT_EQ(column(dialog.Query, "NOME"),
                  std::vector<std::string>({"BOI", "BOIADA", "D'AVILA", "NOVILHO", "VACA", ""}));
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        EXPECT_EQ(dialog.activeControl(), dialog.Word_Search);
        robot.type(&dialog, "Word_Search", "boi");
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        robot.click(&f, "B_Localiza");
        EXPECT_EQ(dialog.Query.RecNo(), 1) << "two rows: back to the first";
        EXPECT_EQ(dialog.Query.RecordCount(), 2);
        robot.type(&dialog, "Word_Search", "vac");
        robot.pressKey(&f, Qt::Key_Return);
    });
    EXPECT_EQ(
        dialog.Open("SELECT ROWID, ID, NOME FROM ZELNA.ITEM", 2, 3, 1, pgWordSearch, " NOME "),
        ora::Value(2));
    robot.check();
}

}  // namespace
