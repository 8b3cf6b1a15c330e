// Plain check boxes.
#include "platform/ui/check_box.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

TCheckBox::TCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent) {
    setObjectName(name);
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick)
            guarded(this, [this] { OnClick(this); });
    });
    registerComponent(this);
}

}  // namespace ui
