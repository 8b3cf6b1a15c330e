// The window layer driven by the robot: tool bars and menus, modal runs and closing, the active
// control's enter/exit protocol and tab order, exceptions from handlers, the hourglass cursor.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/hourglass_cursor.h"
#include "platform/ui/menu.h"
#include "platform/ui/robot.h"
#include "platform/ui/speed_button.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

// A window with two buttons, the window's menu, a grid-like control with its own menu and three
// edits in tab order (the second hidden by default when asked).
struct SampleWindow {
    ui::TForm form{nullptr, "F_Sample"};
    ui::TSpeedButton* novo =
        new ui::TSpeedButton(&form, "B_Novo", "&Novo", "Cria um novo registro");
    ui::TSpeedButton* sair = new ui::TSpeedButton(&form, "B_Sair", "&Sair", "Fechar a janela");
    ui::TPopupMenu* menu = new ui::TPopupMenu(&form, "PopupMenu1");
    ui::TMenuItem* novo1 = menu->addItem("Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    ui::TMenuItem* sair1 = menu->addItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    ui::TEdit* first = new ui::TEdit(&form, "Edit1");
    ui::TEdit* second = new ui::TEdit(&form, "Edit2");
    ui::TEdit* third = new ui::TEdit(&form, "Edit3");
    ui::TPopupMenu* editMenu = new ui::TPopupMenu(&form, "PopupMenu2");
    ui::TMenuItem* adiciona1 =
        editMenu->addItem("Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    std::vector<QString> log;

    SampleWindow() {
        auto* column = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{novo, sair, first, second, third})
            column->addWidget(w);
        form.setPopupMenu(menu);
        ui::attachPopupMenu(third, editMenu);
        novo->OnClick = [this](QObject* sender) { log.push_back("novo:" + sender->objectName()); };
        sair->OnClick = [this](QObject*) { form.Close(); };
        novo1->OnClick = [this](QObject*) { novo->Click(); };
        sair1->OnClick = [this](QObject*) { sair->Click(); };
        adiciona1->OnClick = [this](QObject*) { log.push_back("adiciona"); };
        for (ui::TEdit* edit : {first, second, third}) {
            edit->OnEnter = [this](QObject* s) { log.push_back("enter:" + s->objectName()); };
            edit->OnExit = [this](QObject* s) { log.push_back("exit:" + s->objectName()); };
        }
    }
};

class WindowLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::Application::instance().setOnException(
            [this](QObject* sender, const std::exception& e) {
                handled.push_back(sender->objectName() + ": " + e.what());
            });
    }
    void TearDown() override { ui::Application::instance().setOnException({}); }

    ui::Robot robot;
    std::vector<QString> handled;
};

TEST_F(WindowLayer, MenuShortcutsClickTheirButtonsAndTheFocusedControlsMenuComesFirst) {
    SampleWindow w;
    w.form.show();
    EXPECT_EQ(w.novo->caption(), "&Novo");
    EXPECT_EQ(w.novo->hint(), "Cria um novo registro");
    EXPECT_EQ(w.novo->focusPolicy(), Qt::NoFocus);

    robot.focus(&w.form, "Edit1");
    robot.pressKey(&w.form, Qt::Key_Insert);
    robot.focus(&w.form, "Edit3");
    robot.pressKey(&w.form, Qt::Key_Insert);  // the edit's own menu has Ins too
    w.adiciona1->setEnabled(false);
    robot.pressKey(&w.form, Qt::Key_Insert);  // a disabled item leaves the key to the window's
    w.novo1->setEnabled(false);
    robot.pressKey(&w.form, Qt::Key_Insert);  // nothing left to take it
    EXPECT_EQ(w.log, (std::vector<QString>{"enter:Edit1", "novo:B_Novo", "exit:Edit1",
                                           "enter:Edit3", "adiciona", "novo:B_Novo"}));
}

TEST_F(WindowLayer, HiddenAndDisabledAreKeptApartAndTheRobotRefusesBoth) {
    SampleWindow w;
    w.form.show();
    w.novo->setEnabled(false);
    EXPECT_FALSE(w.novo->isHidden());
    EXPECT_THROW(robot.click(&w.form, "B_Novo"), std::runtime_error);
    w.novo->setEnabled(true);
    w.novo->setVisible(false);
    EXPECT_TRUE(w.novo->isEnabled());
    EXPECT_THROW(robot.click(&w.form, "B_Novo"), std::runtime_error);
    w.novo->setVisible(true);
    robot.click(&w.form, "Novo1");
    EXPECT_EQ(w.log.back(), "novo:B_Novo");
}

TEST_F(WindowLayer, ModalRunReturnsItsResultAndCloseHandlerMayKeepItOpen) {
    SampleWindow w;
    int asked = 0;
    w.form.OnClose = [&](QObject*, ui::CloseAction& action) {
        if (++asked == 1)
            action = ui::CloseAction::None;
    };
    robot.duringNextModal([&](ui::TForm& form) {
        EXPECT_TRUE(form.isVisible());
        robot.pressKey(&form, Qt::Key_Escape);  // Sair1 -> B_Sair -> Close, refused once
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.modalResult(), ui::mrNone);
        form.setModalResult(ui::mrYes);
    });
    EXPECT_EQ(w.form.ShowModal(), ui::mrYes);
    robot.check();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(w.form.isVisible());

    robot.duringNextModal([&](ui::TForm& form) { robot.click(&form, "B_Sair"); });
    EXPECT_EQ(w.form.ShowModal(), ui::mrCancel);
    robot.check();
}

TEST_F(WindowLayer, ExceptionsFromHandlersGoToTheApplicationNotToQt) {
    SampleWindow w;
    w.novo->OnClick = [](QObject*) { throw std::runtime_error("ORA-00001: unique constraint"); };
    robot.duringNextModal([&](ui::TForm& form) {
        robot.click(&form, "B_Novo");
        robot.pressKey(&form, Qt::Key_Insert);
        EXPECT_TRUE(form.isVisible());
        form.Close();
    });
    w.form.ShowModal();
    robot.check();
    EXPECT_EQ(handled, (std::vector<QString>{"B_Novo: ORA-00001: unique constraint",
                                             "Novo1: ORA-00001: unique constraint"}));

    // A failing show handler stops the modal run before the window appears.
    w.form.OnShow = [](QObject*) { throw std::runtime_error("no rights"); };
    EXPECT_THROW(w.form.ShowModal(), std::runtime_error);
    EXPECT_FALSE(w.form.isVisible());
}

TEST_F(WindowLayer, DefaultHandlerShowsTheMessageInAnErrorBox) {
    ui::Application::instance().setOnException({});
    SampleWindow w;
    w.novo->OnClick = [](QObject*) { throw std::runtime_error("broken"); };
    w.form.show();
    robot.click(&w.form, "B_Novo");
    ASSERT_EQ(robot.messages().size(), 1u);
    EXPECT_EQ(robot.messages()[0].type, ui::MessageType::Error);
    EXPECT_EQ(robot.messages()[0].text, "broken");
}

TEST_F(WindowLayer, FocusMovesRunExitAndEnterAndARefusedExitKeepsTheFocus) {
    struct RefusingEdit : ui::TEdit {
        using ui::TEdit::TEdit;
        void updateRecord() override {
            if (text() == "x")
                throw std::runtime_error("'x' is not a valid integer value");
        }
    };
    SampleWindow w;
    auto* strict = new RefusingEdit(&w.form, "Edit4");
    w.form.layout()->addWidget(strict);
    w.second->setVisible(false);
    w.form.show();

    robot.focus(&w.form, "Edit1");
    ASSERT_TRUE(w.form.selectNextControl());  // Edit2 is hidden
    EXPECT_EQ(w.form.activeControl(), w.third);
    w.third->setEnabled(false);
    robot.focus(&w.form, "Edit4");
    robot.type(&w.form, "Edit4", "x");
    EXPECT_THROW(w.form.setActiveControl(w.first), std::runtime_error);
    EXPECT_EQ(w.form.activeControl(), strict);
    strict->setText("1");
    ASSERT_TRUE(w.form.selectNextControl());  // wraps past the end
    EXPECT_EQ(w.form.activeControl(), w.first);
    w.form.setActiveControl(nullptr);
    EXPECT_EQ(w.form.activeControl(), nullptr);
    EXPECT_EQ(w.log, (std::vector<QString>{"enter:Edit1", "exit:Edit1", "enter:Edit3", "exit:Edit3",
                                           "enter:Edit1", "exit:Edit1"}));
}

TEST_F(WindowLayer, HourglassIsPutBackWhenTheWorkFails) {
    try {
        ui::HourglassCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("query failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
