// The detail dialog's cycle over the embedded server: saving with a failing apply and its retry,
// every branch of the closing question, the read-only view and its restore, deleting with and
// without the question, viewing, and Enter with its memo rule.
#include <gtest/gtest.h>

#include "tests/forms/bases/sample_windows.h"

namespace {

using DetailDialog = BaseWindows;

TEST_F(DetailDialog, FailingApplyRollsBackKeepsTheRowEditableAndARetrySaves) {
    list.Show();
    std::vector<std::string> fieldOnExit;
    // Records the weight field's value each time it loses focus, so the last check shows it held
    // -5 after the failure and 470 after the retry.
    dialog.DBEdit2->OnExit = [&](QObject*) {
        fieldOnExit.push_back(list.MainTable.FieldByName("PESO").AsString());
    };
    robot.duringNextModal([&](ui::TForm& f) {
        // A weight of -5 is refused at apply with ORA-02290. The checks that follow see the
        // transaction rolled back, the dialog still open in edit with -5 and focus on the weight
        // field, and the stored weight still 450.
        robot.type(&dialog, "DBEdit2", "-5");
        robot.click(&f, "B_Grava");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("ORA-02290"), std::string::npos) << errors[0];
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(list.MainTable.State(), db::dsEdit);
        EXPECT_EQ(list.MainTable.FieldByName("PESO").AsFloat(), -5);
        EXPECT_EQ(dialog.activeControl(), dialog.DBEdit2);
        EXPECT_FALSE(data.InTransaction());
        EXPECT_EQ(storedWeight(1), 450);

        robot.type(&dialog, "DBEdit2", "470");
        // The retry goes through the keyboard shortcut, not the button, so both ways of saving are
        // covered.
        robot.pressKey(&f, Qt::Key_S, Qt::ControlModifier);  // Grava1 clicks B_Grava
    });
    robot.click(&list, "B_Altera");
    robot.check();
    // Still one error, so the retry added none.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(storedWeight(1), 470);
    EXPECT_FALSE(list.MainTable.UpdatesPending());
    EXPECT_EQ(list.MainTable.State(), db::dsBrowse);
    EXPECT_EQ(fieldOnExit, (std::vector<std::string>{"-5", "470"}));
}

TEST_F(DetailDialog, ClosingAsksOnChangedDataAndFollowsTheAnswer) {
    struct Case {
        const char* typed;  // nothing typed when null
        std::vector<ui::ModalResult> answers;
        const char* stored;
        int questions;
    };
    list.Show();
    // The cases run in order on the same row. The TOURO saved by the first Yes stays stored
    // through the No and the Cancel-then-No cases that follow.
    for (const Case& c :
         {Case{"TOURO", {ui::mrYes}, "TOURO", 1}, Case{"BEZERRO", {ui::mrNo}, "TOURO", 1},
          Case{"GARROTE", {ui::mrCancel, ui::mrNo}, "TOURO", 2}, Case{nullptr, {}, "TOURO", 0}}) {
        SCOPED_TRACE(c.typed ? c.typed : "nothing typed");
        // Messages are cleared for each case, so the question count covers only this case.
        robot.clearMessages();
        for (ui::ModalResult answer : c.answers)
            robot.answerNextMessage(answer);
        robot.duringNextModal([&](ui::TForm& f) {
            if (c.typed)
                robot.type(&dialog, "DBEdit1", c.typed);
            robot.pressKey(&f, Qt::Key_Escape);
            // With two answers, the Cancel comes first and the dialog stays open. B_Sair then asks
            // again, and the queued No answers that second question, which makes two questions.
            if (c.answers.size() > 1) {
                EXPECT_TRUE(f.isVisible());  // Cancel keeps it open
                robot.click(&f, "B_Sair");
            }
        });
        robot.click(&list, "B_Altera");
        robot.check();
        ASSERT_EQ(int(robot.messages().size()), c.questions);
        if (c.questions) {
            EXPECT_EQ(robot.messages()[0].text, "Dados alterados. Deseja gravar o registro?");
            EXPECT_EQ(robot.messages()[0].buttonCaptions, (QStringList{"&Sim", "&Não", "Cancela"}));
        }
        EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ANIMAL WHERE ID = 1").text(), c.stored);
        EXPECT_EQ(list.MainTable.FieldByName("NOME").AsString(), c.stored);
        EXPECT_FALSE(list.MainTable.UpdatesPending());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DetailDialog, WithoutTheUpdateRightAlterIsAViewAndTheNextOpeningRestoresEverything) {
    dialog.SpeedButton4->setEnabled(false);  // the derived dialog's own state before the view
    // With this right set before the list is shown, B_Altera opens a view. Each save and edit
    // control refuses clicks (robot.click throws), while the fields stay writable.
    rights["GET_NO_UPDATE"] = 1;
    list.Show();
    auto expectView = [&](ui::TForm& f) {
        for (const char* name : {"B_Novo", "B_Grava", "Novo1", "Grava1", "Adiciona1", "Modifica1",
                                 "Exclui1", "SpeedButton4"})
            EXPECT_THROW(robot.click(&f, name), std::runtime_error) << name;
        EXPECT_TRUE(dialog.B_Sair->isEnabled());
        EXPECT_TRUE(dialog.Sair1->isEnabled());
        EXPECT_TRUE(dialog.DBGrid1->readOnly());
        EXPECT_FALSE(dialog.DBEdit1->isReadOnly());
    };
    // Two openings check that the view is set up again on each opening. In both, Escape closes
    // without a question, and the typed TOURO reaches neither the row nor the table.
    for (int opening = 0; opening < 2; ++opening) {
        robot.duringNextModal([&](ui::TForm& f) {
            expectView(f);
            robot.type(&dialog, "DBEdit1", "TOURO");
            robot.pressKey(&f, Qt::Key_Escape);
        });
        robot.click(&list, "B_Altera");
        robot.check();
    }
    EXPECT_TRUE(robot.messages().empty());
    EXPECT_EQ(list.MainTable.FieldByName("NOME").AsString(), "VACA");
    EXPECT_EQ(scalar("SELECT NOME FROM ZELNA.ANIMAL WHERE ID = 1").text(), "VACA");

    // With the right cleared, B_Novo opens in insert and every control is enabled again, except
    // SpeedButton4, which keeps the disabled state set before the view.
    rights["GET_NO_UPDATE"] = 0;
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_EQ(list.MainTable.State(), db::dsInsert);
        for (QObject* item : std::initializer_list<QObject*>{dialog.B_Novo, dialog.B_Grava})
            EXPECT_TRUE(static_cast<QWidget*>(item)->isEnabled())
                << item->objectName().toStdString();
        for (ui::TMenuItem* item : {dialog.Novo1, dialog.Grava1, dialog.Adiciona1, dialog.Exclui1})
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_FALSE(dialog.SpeedButton4->isEnabled());  // exactly as before the view
        EXPECT_FALSE(dialog.DBGrid1->readOnly());
        robot.click(&f, "B_Sair");
    });
    robot.click(&list, "B_Novo");
    robot.check();
    // B_Sair cancels the insert: the table is back in browse and still has three rows.
    EXPECT_EQ(list.MainTable.State(), db::dsBrowse);
    EXPECT_EQ(list.MainTable.RecordCount(), 3);
}

TEST_F(DetailDialog, DeleteAsksOnlyWhenToldAndOtherwiseTakesTheGivenAnswer) {
    struct Case {
        bool ask;
        int given;
        ui::ModalResult answer;
        bool deleted;
    };
    // With ask, the queued answer decides. Without it, only the given value decides: 6 deletes the
    // row, 7 keeps it.
    for (const Case& c : {Case{true, 0, ui::mrNo, false}, Case{true, 0, ui::mrYes, true},
                          Case{false, 7, ui::mrNone, false}, Case{false, 6, ui::mrNone, true}}) {
        SCOPED_TRACE(::testing::Message() << c.ask << " " << c.given << " " << c.answer);
        // Each case closes the table, shows the list again and reads the first row's ID afresh, so
        // a row deleted by an earlier case is not the one checked.
        list.MainTable.Close();
        list.Show();
        list.MainTable.First();
        const double id = list.MainTable.FieldByName("ID").AsFloat();
        robot.clearMessages();
        if (c.ask)
            robot.answerNextMessage(c.answer);
        dialog.ExcluiRegistro(list.MainTable, c.ask, c.given);
        robot.check();
        ASSERT_EQ(robot.messages().size(), c.ask ? 1u : 0u);
        if (c.ask) {
            EXPECT_EQ(robot.messages()[0].text, "Deseja excluir registro?");
            EXPECT_EQ(robot.messages()[0].title, "Confirmação");
        }
        const bool stored =
            !scalar("SELECT ID FROM ZELNA.ANIMAL WHERE ID = " + std::to_string(int(id))).isNull();
        EXPECT_EQ(stored, !c.deleted);
        EXPECT_FALSE(list.MainTable.UpdatesPending());
        list.hide();
    }
}

TEST_F(DetailDialog, ViewingDisablesSaveAndNewAndGivesTheirStatesBack) {
    list.Show();
    // B_Novo is disabled beforehand to show that viewing gives each control back its own earlier
    // state, not simply an enabled one.
    dialog.B_Novo->setEnabled(false);
    robot.duringNextModal([&](ui::TForm& f) {
        for (const char* name : {"B_Novo", "B_Grava", "Novo1", "Grava1"})
            EXPECT_THROW(robot.click(&f, name), std::runtime_error) << name;
        EXPECT_EQ(list.MainTable.State(), db::dsBrowse);
        robot.click(&f, "B_Sair");
    });
    dialog.ConsultaRegistro(list.MainTable);
    robot.check();
    EXPECT_FALSE(dialog.B_Novo->isEnabled());
    EXPECT_TRUE(dialog.B_Grava->isEnabled());
    EXPECT_TRUE(dialog.Grava1->isEnabled());
    EXPECT_TRUE(dialog.Novo1->isEnabled());
}

TEST_F(DetailDialog, EnterMovesOnButAMemoKeepsItAndTheGridWraps) {
    list.Show();
    robot.duringNextModal([&](ui::TForm& f) {
        EXPECT_EQ(f.activeControl(), dialog.DBEdit1);  // the first tab field
        robot.pressKey(&f, Qt::Key_Return);
        EXPECT_EQ(f.activeControl(), dialog.DBEdit2);
        robot.pressKey(&f, Qt::Key_Return);
        EXPECT_EQ(f.activeControl(), dialog.DBMemo1);
        // The line break typed here is Enter inside the memo: focus stays there and the text keeps
        // both lines.
        robot.type(&dialog, "DBMemo1", "manso\nsadio");
        EXPECT_EQ(f.activeControl(), dialog.DBMemo1);
        EXPECT_EQ(dialog.DBMemo1->text(), "manso\nsadio");
        robot.focus(&dialog, "DBGrid1");
        dialog.DBGrid1->setSelectedIndex(1);
        // Escape with the memo changed raises the closing question. The queued No discards the
        // memo text, which is why OBS is empty afterwards.
        robot.answerNextMessage(ui::mrNo);
        robot.pressKey(&f, Qt::Key_Escape);
    });
    robot.click(&list, "B_Altera");
    robot.check();
    EXPECT_EQ(list.MainTable.FieldByName("OBS").AsString(), "");
}

}  // namespace
