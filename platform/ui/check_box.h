// Plain check boxes (bound to no field): a caption, the checked state and a click handler.
#pragma once

#include <QCheckBox>
#include <functional>

namespace ui {

class TCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    TCheckBox(QWidget* parent, const QString& name, const QString& caption = {});

    // Runs when the user clicks the box, after its state changed.
    std::function<void(QObject* sender)> OnClick;
};

}  // namespace ui
