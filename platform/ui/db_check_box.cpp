// Data-aware check boxes.
#include "platform/ui/db_check_box.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent) {
    setObjectName(name);
    connect(this, &QCheckBox::clicked, this, [this] {
        guarded(this, [this] {
            if (userChanged())
                updateRecord();
        });
    });
    registerComponent(this);
}

void TDBCheckBox::showField() {
    db::TField* field = Field();
    setChecked(field && QString::fromStdString(field->AsString()) == ValueChecked);
}

void TDBCheckBox::writeField(db::TField& field) {
    field.SetAsString((isChecked() ? ValueChecked : ValueUnchecked).toStdString());
}

}  // namespace ui
