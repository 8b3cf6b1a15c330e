// TF_Global_Form5: the root window, carrying only the white tool bar above its client area.
#pragma once

#include <QVBoxLayout>

#include "forms/white_tool_bar.h"
#include "platform/ui/form.h"

class TF_Global_Form5 : public ui::TForm {
    Q_OBJECT
  public:
    explicit TF_Global_Form5(QWidget* parent = nullptr, const QString& name = "F_Global_Form5");

    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    // Where a derived window lays out its own controls.
    QWidget* clientArea() const { return client_; }

  private:
    QWidget* client_;
};
