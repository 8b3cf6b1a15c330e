// Plain edits.
#include "platform/ui/edit.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

TEdit::TEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            guarded(this, [this] { OnChange(this); });
    });
    registerComponent(this);
}

}  // namespace ui
