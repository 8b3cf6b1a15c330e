// TNumEdit: key filter, focus transitions, range check and unfocused painting.
#include "forms/num_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/db/format.h"
#include "session/module_format_settings.h"

namespace {

// The decimal separator of the module's number settings.
QChar separator() {
    return QChar(moduleFormatSettings().DecimalSeparator);
}

// The picture of the number with its decimals, grouped in thousands when asked.
std::string picture(int decimals, bool thousands) {
    std::string format = thousands ? "#,##0" : "0";
    if (decimals > 0) {
        format += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    }
    return format;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A key that types a character: printable text or a control character (Ctrl+letter); Tab,
// Enter and Escape stay with the window.
bool typesCharacter(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.front();
    return c.isPrint() ||
           (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n' && c.unicode() != 0x1b);
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0));
}

double TNumEdit::textToValue(const QString& text) {
    QString number = QStringLiteral("0");
    bool separatorMet = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            number += c;
        } else if (c == separator() && !separatorMet) {
            number += u'.';
            separatorMet = true;
        }
    }
    double value = number.toDouble();
    if (number != u"0" && text.startsWith(u'-')) {
        value = -value;
    }
    return value;
}

double TNumEdit::value() const {
    if (!objectName().isEmpty() && text() == objectName()) {
        return 0;
    }
    return textToValue(text());
}

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (hasFocus()) {
        selectAll();
    }
    update();
}

void TNumEdit::setDecimals(int decimals) {
    const double current = value();
    decimals_ = std::clamp(decimals, 0, 255);
    setText(fixedText(current));
}

void TNumEdit::setShowSeparator(bool show) {
    showSeparator_ = show;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    QLineEdit::setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus()) {
        selectAll();
    }
    update();
}

QString TNumEdit::fixedText(double value) const {
    return QString::fromStdString(
        db::FormatFloat(picture(decimals_, false), value, moduleFormatSettings()));
}

QString TNumEdit::paintedText() const {
    return QString::fromStdString(
        db::FormatFloat(picture(decimals_, showSeparator_), value(), moduleFormatSettings()));
}

void TNumEdit::beep() {
    QApplication::beep();
    emit beeped();
}

bool TNumEdit::inRange(double value) const {
    if (minValue_ == 0 && maxValue_ == 0) {
        return true;
    }
    return minValue_ <= value && value <= maxValue_;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut) || (!backspace && !typesCharacter(event->text()))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar c = backspace ? QChar(u'\b') : event->text().front();
    if (c == u',' || c == u'.') {
        c = separator();
    }
    bool accepted = isDigit(c) || c == u'-' || backspace || (c == separator() && decimals_ > 0);
    if (accepted && c != u'-' && value() < 0 && cursorPosition() == 0 && !hasSelectedText()) {
        accepted = false;  // nothing goes before the minus sign
    }
    if (!accepted) {
        beep();
        return;
    }
    const bool allSelected = hasSelectedText() && selectedText() == text();
    if (c == u'-') {
        if (allSelected) {
            insert(QStringLiteral("-"));
        } else {
            toggleSign();
        }
        return;
    }
    if (c == separator()) {
        typeSeparator(allSelected);
        return;
    }
    if (backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A digit in a full decimal part overwrites from the end, or is refused at the very end.
    const QString current = text();
    const qsizetype point = current.indexOf(separator());
    const int caret = cursorPosition();
    if (point >= 0 && caret > point && !hasSelectedText() &&
        current.size() - point - 1 >= decimals_) {
        if (caret >= current.size()) {
            beep();
            return;
        }
        setText(current.chopped(1));
        setCursorPosition(caret);
    }
    insert(QString(c));
}

void TNumEdit::toggleSign() {
    const double current = value();
    if (current == 0) {
        return;
    }
    QString changed = text();
    const qsizetype fromEnd = changed.size() - cursorPosition();
    if (current < 0) {
        changed.remove(0, 1);
    } else {
        changed.prepend(u'-');
    }
    setText(changed);
    setCursorPosition(static_cast<int>(std::max<qsizetype>(changed.size() - fromEnd, 0)));
}

void TNumEdit::typeSeparator(bool allSelected) {
    if (allSelected) {
        insert(QString(separator()));
        return;
    }
    const qsizetype existing = text().indexOf(separator());
    if (existing >= 0) {
        setCursorPosition(static_cast<int>(existing + 1));
        return;
    }
    if (hasSelectedText()) {
        del();
    }
    QString changed = text();
    const int caret = cursorPosition();
    if (changed.size() - caret > decimals_) {
        changed.truncate(caret + decimals_);
    }
    changed.insert(caret, separator());
    setText(changed);
    setCursorPosition(caret + 1);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    setText(fixedText(value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    if (!keepingFocus_) {
        emit entered();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    const bool leavesWindow =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
    if (!leavesWindow && !inRange(value())) {
        if (OnOutOfRange) {
            OnOutOfRange(this);
        } else {
            beep();
        }
        keepingFocus_ = true;
        setFocus(Qt::OtherFocusReason);
        keepingFocus_ = false;
        selectAll();
        return;
    }
    update();
    if (!leavesWindow) {
        emit exited();
    }
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_) {
        selectOnClick_ = false;
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins())
                               .adjusted(1, 0, -1, 0);
    painter.setClipRect(contents);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(contents, static_cast<int>(alignment()), paintedText());
}
