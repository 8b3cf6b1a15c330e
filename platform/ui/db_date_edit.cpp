// Data-aware date edits.
#include "platform/ui/db_date_edit.h"

#include "platform/ui/day_count.h"
#include "platform/ui/form.h"

namespace ui {

TDBDateEdit::TDBDateEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    setMaxLength(10);
    connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
    registerComponent(this);
}

void TDBDateEdit::showField() {
    db::TField* field = Field();
    setText(field && !field->IsNull() ? formatDayCount(field->AsDateTime()) : QString());
}

void TDBDateEdit::writeField(db::TField& field) {
    if (auto days = parseDateText(text()))
        field.SetAsDateTime(*days);
    else
        field.Clear();
}

}  // namespace ui
