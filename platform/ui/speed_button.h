// Speed buttons of a tool bar: caption with its mnemonic ("&Novo"), hint, click handler. They
// never take the focus, so clicking one leaves the active control where it is.
#pragma once

#include <QToolButton>
#include <functional>

namespace ui {

class TSpeedButton : public QToolButton {
    Q_OBJECT
  public:
    TSpeedButton(QWidget* parent, const QString& name, const QString& caption = {},
                 const QString& hint = {});

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }

    std::function<void(QObject* sender)> OnClick;
    // Runs OnClick as a call from code does (whatever the enabled state); exceptions propagate.
    void Click();
};

}  // namespace ui
