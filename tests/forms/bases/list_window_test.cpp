// The list window over the embedded server: the rights matrix, button and menu states after
// open, post and delete, Enter navigation, title-click ordering and closing.
#include <gtest/gtest.h>

#include "tests/forms/bases/sample_windows.h"

namespace {

using ListWindow = BaseWindows;

// Each case sets the two refusal rights the base reads, empties the table when the case wants no
// rows, then reopens and shows the list. The cases show that only the value 1 refuses: 0, null and
// 2 all allow. Without rows, alter, delete and print are off, and insert stays on unless it is
// refused. Each button is checked together with its menu item.
TEST_F(ListWindow, ButtonsFollowTheRightsAndTheList) {
    struct Case {
        ora::Value noInsert, noDelete;
        bool rows;
        bool novo, altera, exclui, print;
    };
    // A default-constructed value, used for the cases whose rights are null; the trace prints such
    // a right as -1.
    const ora::Value null;
    for (const Case& c :
         {Case{0, 0, true, true, true, true, true}, Case{1, 0, true, false, true, true, true},
          Case{0, 1, true, true, true, false, true}, Case{null, null, true, true, true, true, true},
          Case{2, 2, true, true, true, true, true}, Case{0, 0, false, true, false, false, false},
          Case{1, 1, false, false, false, false, false}}) {
        // Labels every failure inside the loop with the case that produced it, since the loop has
        // no other way to tell its cases apart.
        SCOPED_TRACE(::testing::Message()
                     << "rows " << c.rows << " insert "
                     << (c.noInsert.isNull() ? -1 : c.noInsert.number()) << " delete "
                     << (c.noDelete.isNull() ? -1 : c.noDelete.number()));
        rights["GET_NO_INSERT"] = c.noInsert;
        rights["GET_NO_DELETE"] = c.noDelete;
        rights["GET_NO_UPDATE"] = 1;  // no part in the list window
        // The delete is not undone for later cases, so both no-rows cases sit at the end of the
        // case list.
        if (!c.rows)
            exec("DELETE FROM ZELNA.ANIMAL");
        // Closing the table before Show means each case opens it anew over the rows present now,
        // so the buttons are worked out from this case's rights and rows.
        list.MainTable.Close();
        list.Show();
        EXPECT_EQ(list.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(list.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(list.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(list.B_Print->isEnabled(), c.print);
        EXPECT_EQ(list.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(list.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(list.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(list.Imprime1->isEnabled(), c.print);
        EXPECT_TRUE(list.Filtro1->isEnabled());
        EXPECT_TRUE(list.Sair1->isEnabled());
        EXPECT_TRUE(list.B_Pesquisa_Principal->isHidden());
        // Closing through B_Sair ends each case, so the next Show starts from a closed window.
        robot.click(&list, "B_Sair");
    }
    // The fixture's error list must stay empty: no case may raise an error that reaches the
    // handler.
    EXPECT_TRUE(errors.empty());
}

// Deleting the last row turns alter and delete off, and posting a row turns them back on. A print
// button that is hidden before Show keeps whatever state it is given by hand, while its menu item
// Imprime1 still follows the rows.
TEST_F(ListWindow, PostAndDeleteRecomputeTheButtonsAndAHiddenPrintIsLeftAlone) {
    list.B_Print->setVisible(false);
    list.B_Print->setEnabled(false);
    list.Show();
    EXPECT_FALSE(list.B_Print->isEnabled());
    EXPECT_TRUE(list.B_Exclui->isEnabled());
    // Deletes one row at a time until the table is empty; the buttons must react to the deletes
    // alone, with no new Show.
    while (!list.MainTable.IsEmpty())
        list.MainTable.Delete();
    EXPECT_FALSE(list.B_Altera->isEnabled());
    EXPECT_FALSE(list.Exclui1->isEnabled());
    // The hidden button is enabled by hand before the post, so the expectation after the post
    // shows the recomputation left it as it was.
    list.B_Print->setEnabled(true);
    list.MainTable.Append();
    // Only ID is set; that is enough for the post to leave one row, and so turn alter and delete
    // back on.
    list.MainTable.FieldByName("ID").SetAsInteger(9);
    list.MainTable.Post();
    EXPECT_TRUE(list.B_Altera->isEnabled());
    EXPECT_TRUE(list.Exclui1->isEnabled());
    EXPECT_TRUE(list.B_Print->isEnabled());  // hidden: never touched by the base
    EXPECT_TRUE(list.Imprime1->isEnabled());
}

// Pressing Enter four times in the three-column grid gives columns 1, 2, 0, 1: it steps right and
// wraps from the last column to the first without leaving the grid. In the memo, Enter moves on to
// DBEdit1 instead.
TEST_F(ListWindow, EnterWrapsTheGridColumnsAndMovesOnFromAMemo) {
    list.Show();
    robot.focus(&list, "DBGrid1");
    std::vector<int> columns;
    for (int i = 0; i < 4; ++i) {
        robot.pressKey(&list, Qt::Key_Return);
        columns.push_back(list.DBGrid1->selectedIndex());
    }
    EXPECT_EQ(columns, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(list.activeControl(), list.DBGrid1);

    robot.focus(&list, "DBMemo1");
    robot.pressKey(&list, Qt::Key_Return);
    EXPECT_EQ(list.activeControl(), list.DBEdit1);
    EXPECT_EQ(list.DBMemo1->text(), "");
}

// Clicking the NOME title reorders the rows, appends the ORDER BY as the statement's last line,
// removes the busy cursor and leaves the buttons as they were. When the reopen fails, the error
// goes once to the handler and the cursor is still removed.
TEST_F(ListWindow, TitleClickOrdersTheListByThatColumn) {
    list.Show();
    robot.clickTitle(&list, "DBGrid1", 1);
    std::vector<std::string> names;
    for (list.MainTable.First(); !list.MainTable.Eof(); list.MainTable.Next())
        names.push_back(list.MainTable.FieldByName("NOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"BOI", "NOVILHO", "VACA"}));
    EXPECT_EQ(list.MainTable.SQL.lines().back(), "ORDER BY \"NOME\"");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(list.B_Altera->isEnabled());

    // The click reopens this replaced statement, and the reopen fails.
    list.MainTable.SQL.SetText("SELECT * FROM (SELECT ID, NOME FROM ZELNA.NADA)");
    robot.clickTitle(&list, "DBGrid1", 2);  // the statement fails: the error reaches the handler
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ListWindow, DoubleClickAltersWhenAllowedAndExitClosesTheWindow) {
    list.Show();
    // This runs inside the dialog's modal loop, so it can see that the table is in edit while the
    // dialog is up.
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_EQ(&f, &dialog);
        EXPECT_EQ(list.MainTable.State(), db::dsEdit);
        robot.click(&f, "B_Sair");
    });
    // Double-clicking a row goes through B_Altera only because that button is enabled here;
    // closing the dialog with B_Sair brings the table back to browse.
    robot.doubleClickGrid(&list, "DBGrid1", 1, 1);
    robot.check();
    EXPECT_EQ(list.MainTable.State(), db::dsBrowse);
    robot.focus(&list, "DBGrid1");
    // Alt+F4 with the grid focused closes the list, and the filter query Q_Criterio_Filtro2 is
    // inactive afterwards.
    robot.pressKey(&list, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(list.Q_Criterio_Filtro2.Active());
}

}  // namespace
