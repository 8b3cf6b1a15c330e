// The root and simple window bases: their tool bar, closing through the button and Esc, the
// shown-window name, and Enter moving through the controls while a memo keeps it.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "forms/c_form5.h"
#include "forms/shown_form.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "platform/ui/robot.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

// A fresh simple window has the default caption, the close hint and a 37-pixel tool bar. Both
// B_Sair and Esc end ShowModal with mrCancel. While the window is modal, shownFormName gives its
// name.
TEST(SimpleWindow, ClosesByButtonAndEscAndRecordsItsNameWhileShown) {
    ui::Robot robot;
    {
        TF_Single_Form5 form(nullptr, "F_Observacao");
        EXPECT_EQ(form.caption(), "<Inserir um Título>");
        EXPECT_EQ(robot.find<ui::TSpeedButton>(&form, "B_Sair")->hint(), "Fechar a tela");
        EXPECT_EQ(robot.find<QWidget>(&form, "Panel_ToolBar")->height(), 37);
        using Action = std::function<void(ui::TForm&)>;
        // The two ways to close run in turn on the same form, so a form closed once must be able
        // to show again.
        for (const Action& close :
             {Action([&](ui::TForm& f) { robot.click(&f, "B_Sair"); }),
              Action([&](ui::TForm& f) { robot.pressKey(&f, Qt::Key_Escape); })}) {
            robot.duringNextModal([&](ui::TForm& f) {
                EXPECT_EQ(shownFormName(), "F_Observacao");
                close(f);
            });
            EXPECT_EQ(form.ShowModal(), ui::mrCancel);
            robot.check();
        }
    }
    // The form is destroyed when the block ends, and the recorded name is empty again.
    EXPECT_EQ(shownFormName(), "");
}

// Enter moves from an edit to the next control. In a memo, Enter is typed as a line break and the
// memo keeps the focus. Enter on the last control wraps to the first and leaves its text
// untouched.
TEST(SimpleWindow, EnterMovesToTheNextControlAndAMemoKeepsIt) {
    ui::Robot robot;
    TF_Single_Form5 form;
    auto* column = new QVBoxLayout(form.clientArea());
    auto* first = new ui::TEdit(form.clientArea(), "Edit1");
    auto* memo = new ui::TMemo(form.clientArea(), "Memo1");
    auto* last = new ui::TEdit(form.clientArea(), "Edit2");
    for (QWidget* w : std::initializer_list<QWidget*>{first, memo, last})
        column->addWidget(w);
    form.show();

    robot.type(&form, "Edit1", "abc");
    robot.pressKey(&form, Qt::Key_Return);
    EXPECT_EQ(form.activeControl(), memo);
    robot.type(&form, "Memo1", "one\ntwo");
    EXPECT_EQ(form.activeControl(), memo);
    EXPECT_EQ(memo->text(), "one\ntwo");
    // The focus is moved by hand because Enter inside the memo would not leave it.
    form.setActiveControl(last);
    robot.pressKey(&form, Qt::Key_Return);
    EXPECT_EQ(form.activeControl(), first);
    EXPECT_EQ(first->text(), "abc");
}

}  // namespace
