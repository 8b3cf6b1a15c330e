// TNumEdit on real windows (Qt's offscreen platform), driven by key and mouse events.
#include "forms/num_edit.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "tests/platform/ui/qt_test_application.h"

namespace {

class NumEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        edit_ = new TNumEdit(&window_);
        edit_->setObjectName("NumEdit1");
        next_ = new QLineEdit(&window_);
        layout->addWidget(edit_);
        layout->addWidget(next_);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        next_->setFocus(Qt::TabFocusReason);
    }

    // Focuses the edit on a text with the caret at a position (-1: the whole text selected).
    void place(const QString& text, int caret) {
        edit_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit_->hasFocus());
        edit_->setText(text);
        if (caret < 0) {
            edit_->selectAll();
        } else {
            edit_->setCursorPosition(caret);
        }
    }

    QWidget window_;
    TNumEdit* edit_ = nullptr;
    QLineEdit* next_ = nullptr;
};

TEST_F(NumEditTest, ReadsTheNumberFromTheTextsDigitsAndFirstSeparator) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.234,5", 1234.5}, {"-", 0},       {"", 0},           {"-12", -12},    {"1-2", 12},
        {"a-12,3,4", 12.34}, {"-0,5", -0.5}, {" 1 000 ", 1000}, {"NumEdit1", 0},
    };
    for (const Case& c : cases) {
        edit_->setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit_->value(), c.value) << c.text;
    }
}

TEST_F(NumEditTest, PaintsTheNumberUnfocusedAndFixedWhileEditing) {
    edit_->setText("1.234,5");
    EXPECT_FALSE(edit_->hasFocus());
    EXPECT_EQ(edit_->paintedText(), "1.234,50");
    edit_->setShowSeparator(false);
    EXPECT_EQ(edit_->paintedText(), "1234,50");
    edit_->setShowSeparator(true);
    edit_->setDecimals(0);
    edit_->setValue(-1234567);
    EXPECT_EQ(edit_->text(), "-1234567");
    EXPECT_EQ(edit_->paintedText(), "-1.234.567");
    EXPECT_FALSE(edit_->grab().isNull());

    edit_->setDecimals(2);
    edit_->setText("1.234,5");
    QSignalSpy entered(edit_, &TNumEdit::entered);
    edit_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit_->text(), "1234,50");
    EXPECT_EQ(edit_->selectedText(), "1234,50");
    EXPECT_EQ(entered.count(), 1);

    next_->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(edit_, Qt::LeftButton, {}, edit_->rect().center());
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(edit_->selectedText(), "1234,50") << "a click into the unfocused control selects all";
}

TEST_F(NumEditTest, FiltersTypedKeys) {
    struct Case {
        const char* name;
        int decimals;
        const char* text;
        int caret;  // -1: whole text selected
        QString keys;
        const char* after;
        int caretAfter;
        int beeps;
    };
    const Case cases[] = {
        {"point becomes the decimal comma", 2, "12", 2, ".", "12,", 3, 0},
        {"comma stays the decimal comma", 2, "12", 2, ",5", "12,5", 4, 0},
        {"no separator without decimals", 0, "12", 2, ",", "12", 2, 1},
        {"letters and blanks refused", 2, "12", 2, "a b", "12", 2, 3},
        {"minus makes negative, caret before the same digit", 2, "12,50", 0, "-", "-12,50", 1, 0},
        {"minus makes positive, caret keeps its distance from the end", 2, "-12,50", 3, "-",
         "12,50", 2, 0},
        {"minus on zero changes nothing", 2, "0,00", 1, "-", "0,00", 1, 0},
        {"minus replaces a fully selected text", 2, "12,50", -1, "-5", "-5", 2, 0},
        {"only minus before a minus sign", 2, "-12,50", 0, "5-", "12,50", 0, 1},
        {"second separator jumps past the first", 2, "12,50", 1, ",", "12,50", 3, 0},
        {"separator keeps only as many decimals as allowed", 2, "12345", 2, ",", "12,34", 3, 0},
        {"separator with few digits after the caret", 2, "123", 1, ",", "1,23", 2, 0},
        {"digit in full decimals overwrites from the end", 2, "1,23", 2, "9", "1,92", 3, 0},
        {"digit at the end of full decimals refused", 2, "1,23", 4, "9", "1,23", 4, 1},
        {"digits before the separator are free", 3, "1,234", 1, "56", "156,234", 3, 0},
        {"typed over a selection", 2, "12,50", -1, "7,25", "7,25", 4, 0},
    };
    for (const Case& c : cases) {
        edit_->setDecimals(c.decimals);
        place(QString::fromUtf8(c.text), c.caret);
        QSignalSpy beeps(edit_, &TNumEdit::beeped);
        QTest::keyClicks(edit_, c.keys);
        EXPECT_EQ(edit_->text(), QString::fromUtf8(c.after)) << c.name;
        EXPECT_EQ(edit_->cursorPosition(), c.caretAfter) << c.name;
        EXPECT_EQ(beeps.count(), c.beeps) << c.name;
    }
}

TEST_F(NumEditTest, BackspaceAndClipboardKeysEditOnlyAsTheyShould) {
    place("1,23", 4);
    QTest::keyClick(edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_->text(), "1,2");

    place("1,23", 3);
    QTest::keyClick(edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_->text(), "1,3") << "one character removed, not the last one too";

    place("1,23", 3);
    QTest::keyClick(edit_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(edit_->text(), "1,23") << "copying changes nothing";

    QSignalSpy beeps(edit_, &TNumEdit::beeped);
    place("1,23", 3);
    QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(beeps.count(), 1);
    QTest::keyClick(edit_, Qt::Key_Left);
    QTest::keyClick(edit_, Qt::Key_Delete);
    EXPECT_EQ(edit_->text(), "1,3");
    EXPECT_EQ(beeps.count(), 1);
}

TEST_F(NumEditTest, ChecksTheRangeWhenTheFocusLeaves) {
    struct Case {
        double min, max, value;
        bool handler;
        bool leaves;
    };
    const Case cases[] = {
        {1, 10, 0, true, false},  {1, 10, 0, false, false}, {1, 10, 11, true, false},
        {1, 10, 1, true, true},   {1, 10, 10, true, true},  {0, 0, -5, true, true},
        {0, 0, 1e9, false, true}, {-5, 0, -5, true, true},
    };
    for (const Case& c : cases) {
        next_->setFocus(Qt::TabFocusReason);
        edit_->setMinValue(c.min);
        edit_->setMaxValue(c.max);
        edit_->setValue(c.value);
        edit_->setFocus(Qt::TabFocusReason);

        int handled = 0;
        QObject* sender = nullptr;
        if (c.handler) {
            edit_->OnOutOfRange = [&](QObject* from) {
                ++handled;
                sender = from;
            };
        }
        QSignalSpy beeps(edit_, &TNumEdit::beeped);
        QSignalSpy exited(edit_, &TNumEdit::exited);
        QSignalSpy entered(edit_, &TNumEdit::entered);
        QTest::keyClick(edit_, Qt::Key_Tab);
        edit_->OnOutOfRange = nullptr;

        const std::string name =
            std::to_string(c.min) + ".." + std::to_string(c.max) + " " + std::to_string(c.value);
        EXPECT_EQ(next_->hasFocus(), c.leaves) << name;
        EXPECT_EQ(edit_->hasFocus(), !c.leaves) << name;
        EXPECT_EQ(exited.count(), c.leaves ? 1 : 0) << name;
        EXPECT_EQ(entered.count(), 0) << name;
        EXPECT_EQ(handled, !c.leaves && c.handler ? 1 : 0) << name;
        EXPECT_EQ(sender, handled ? edit_ : nullptr) << name;
        EXPECT_EQ(beeps.count(), !c.leaves && !c.handler ? 1 : 0) << name;
        if (!c.leaves) {
            EXPECT_EQ(edit_->selectedText(), edit_->text()) << name;
        }
    }
}

}  // namespace
