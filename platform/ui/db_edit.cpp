// Data-aware edits.
#include "platform/ui/db_edit.h"

#include "platform/ui/form.h"

namespace ui {

TDBEdit::TDBEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (!userChanged())
            return;
        if (upperCase_ && typed != typed.toUpper()) {
            const int at = cursorPosition();
            setText(typed.toUpper());
            setCursorPosition(at);
        }
    });
    registerComponent(this);
}

void TDBEdit::showField() {
    db::TField* field = Field();
    if (!field)
        setText({});
    else
        setText(QString::fromStdString(active_ ? field->AsString() : field->DisplayText()));
}

// Input not yet handed to the field (a window hidden without leaving the edit) stays shown.
void TDBEdit::focusEntered() {
    active_ = true;
    if (!modified())
        refresh();
}

void TDBEdit::focusLeft() {
    active_ = false;
    if (!modified())
        refresh();
}

void TDBEdit::writeField(db::TField& field) {
    field.SetAsString(text().toStdString());
}

}  // namespace ui
