// Data-aware texts.
#include "platform/ui/db_text.h"

#include "platform/ui/form.h"

namespace ui {

TDBText::TDBText(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    registerComponent(this);
}

void TDBText::showField() {
    const db::TField* field = Field();
    setText(field ? QString::fromStdString(field->DisplayText()) : QString());
}

}  // namespace ui
