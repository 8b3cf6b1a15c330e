// Data-aware memos.
#include "platform/ui/db_memo.h"

#include "platform/ui/form.h"

namespace ui {

TDBMemo::TDBMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
    registerComponent(this);
}

void TDBMemo::showField() {
    db::TField* field = Field();
    setPlainText(field ? QString::fromStdString(field->AsString()) : QString());
}

void TDBMemo::writeField(db::TField& field) {
    field.SetAsString(text().toStdString());
}

}  // namespace ui
