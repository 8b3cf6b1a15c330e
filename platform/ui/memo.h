// A plain multi-line edit with the layer's enter and exit events.
#pragma once

#include <QPlainTextEdit>

#include "platform/ui/control.h"

namespace ui {

class TMemo : public QPlainTextEdit, public Control {
    Q_OBJECT
  public:
    TMemo(QWidget* parent, const QString& name);
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
};

}  // namespace ui
