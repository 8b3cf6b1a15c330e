// The OK/cancel dialog base on a real window: its buttons' results, the active control handing
// over its text first, and Enter moving through the controls.
#include "forms/c_filter5.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "platform/ui/edit.h"
#include "platform/ui/robot.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

// A TFilter5 with two edits, each of which appends its text to `exits` when it loses focus. The
// form is declared first because both edits are built in its client area.
struct ParameterDialog {
    TFilter5 form{nullptr, "F_DocumentoICMS"};
    ui::TEdit* first = new ui::TEdit(form.clientArea(), "Edit1");
    ui::TEdit* second = new ui::TEdit(form.clientArea(), "Edit2");
    QStringList exits;

    ParameterDialog() {
        auto* column = new QVBoxLayout(form.clientArea());
        column->addWidget(first);
        column->addWidget(second);
        for (ui::TEdit* edit : {first, second}) {
            edit->OnExit = [this](QObject* sender) {
                exits << static_cast<ui::TEdit*>(sender)->text();
            };
        }
    }
};

// For both buttons, the focused edit hands over its typed text before the dialog closes, even on
// cancel. OK then returns mrOk and Cancela returns mrCancel.
TEST(Filter5, ButtonsCloseWithTheirResultAfterTheActiveControlLetGo) {
    ui::Robot robot;
    struct Case {
        const char* button;
        ui::ModalResult result;
    };
    for (const Case& c : {Case{"SpeedButton2", ui::mrOk}, Case{"SpeedButton1", ui::mrCancel}}) {
        ParameterDialog dialog;
        EXPECT_EQ(dialog.form.caption(), "Filter5");
        EXPECT_EQ(robot.find<ui::TSpeedButton>(&dialog.form, c.button)->caption(),
                  c.result == ui::mrOk ? "&OK" : "&Cancela");
        robot.duringNextModal([&](ui::TForm& f) {
            robot.type(&f, "Edit1", "123");
            robot.click(&f, c.button);
        });
        EXPECT_EQ(dialog.form.ShowModal(), c.result) << c.button;
        robot.check();
        // Only Edit1 had the focus, so exactly one exit is recorded, carrying the text typed into
        // it.
        EXPECT_EQ(dialog.exits, QStringList{"123"}) << c.button;
    }
}

// Enter steps from Edit1 to Edit2 and, from the last edit, wraps back to the first.
TEST(Filter5, EnterMovesToTheNextControlAndWraps) {
    ui::Robot robot;
    ParameterDialog dialog;
    dialog.form.show();
    robot.focus(&dialog.form, "Edit1");
    robot.pressKey(&dialog.form, Qt::Key_Return);
    EXPECT_EQ(dialog.form.activeControl(), dialog.second);
    robot.pressKey(&dialog.form, Qt::Key_Return);
    EXPECT_EQ(dialog.form.activeControl(), dialog.first);
}

}  // namespace
