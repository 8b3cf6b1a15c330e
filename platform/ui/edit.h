// A plain single-line edit with the layer's enter and exit events.
#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/ui/control.h"

namespace ui {

class TEdit : public QLineEdit, public Control {
    Q_OBJECT
  public:
    TEdit(QWidget* parent, const QString& name);
    std::function<void(QObject* sender)> OnChange;
};

}  // namespace ui
