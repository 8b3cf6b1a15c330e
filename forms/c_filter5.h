// TFilter5: the small OK/cancel dialog that parameter dialogs descend from. Both buttons take the
// focus away from the active control first, so a data-aware control hands its text to its field.
#pragma once

#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/panels.h"
#include "platform/ui/speed_button.h"

class TFilter5 : public ui::TForm {
    Q_OBJECT
  public:
    explicit TFilter5(QWidget* parent = nullptr, const QString& name = "Filter5");

    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* SpeedButton2;  // "&OK"
    ui::TSpeedButton* SpeedButton1;  // "&Cancela"
    // Where a derived dialog lays out its own controls.
    QWidget* clientArea() const { return client_; }

    void SpeedButton2Click(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void FormKeyPress(QObject* sender, int& key);

  private:
    QWidget* client_;
};
