// The window layer under a second application object in one process, as a host that makes a new
// QApplication for its next load of the module: the key routing of windows (pop-up menu
// shortcuts and key preview) works under each application in turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <vector>

#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/robot.h"
#include "tests/platform/ui/qstring_print.h"

namespace {

// Under a new application: a window whose menu has Ins and whose key preview sees typed keys.
std::vector<QString> routedKeys() {
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    std::vector<QString> log;
    ui::TForm form(nullptr, "F_Sample");
    auto* edit = new ui::TEdit(&form, "Edit1");
    (new QVBoxLayout(&form))->addWidget(edit);
    auto* menu = new ui::TPopupMenu(&form, "PopupMenu1");
    menu->addItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert))->OnClick = [&](QObject*) {
        log.emplace_back("Novo1");
    };
    form.setPopupMenu(menu);
    form.keyPreview = true;
    form.OnKeyPress = [&](QObject*, int& key) { log.emplace_back(QChar(key)); };
    form.show();
    ui::Robot robot;
    robot.focus(&form, "Edit1");
    robot.pressKey(&form, Qt::Key_Insert);
    robot.type(&form, "Edit1", "a");
    return log;
}

TEST(SecondApplication, KeysAreRoutedUnderEachApplicationInTurn) {
    for (const int application : {1, 2, 3}) {
        SCOPED_TRACE(application);
        EXPECT_EQ(routedKeys(), (std::vector<QString>{"Novo1", "a"}));
    }
}

}  // namespace
