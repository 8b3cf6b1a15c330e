// Speed buttons.
#include "platform/ui/speed_button.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& hint)
    : QToolButton(parent) {
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFixedSize(70, 26);
    connect(this, &QToolButton::clicked, this, [this] { guarded(this, [this] { Click(); }); });
    registerComponent(this);
}

void TSpeedButton::Click() {
    if (OnClick)
        OnClick(this);
}

}  // namespace ui
