// Plain memos.
#include "platform/ui/memo.h"

#include "platform/ui/form.h"

namespace ui {

TMemo::TMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setTabChangesFocus(true);
    registerComponent(this);
}

}  // namespace ui
