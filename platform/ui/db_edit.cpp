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
    setText(field ? QString::fromStdString(field->DisplayText()) : QString());
}

void TDBEdit::writeField(db::TField& field) {
    field.SetAsString(text().toStdString());
}

}  // namespace ui
