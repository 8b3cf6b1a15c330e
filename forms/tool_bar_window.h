// The layout of the dialogs with the white tool bar: a column without margins holding the tool
// bar on top; the dialog adds its own rows below it. The OK/cancel dialogs open their tool bar
// with the "&OK" and "&Cancela" buttons.
#pragma once

#include <QVBoxLayout>

#include "forms/white_tool_bar.h"
#include "platform/ui/speed_button.h"

struct ToolBarWindow {
    QVBoxLayout* column;
    ui::TPanel* panel;
    ui::TToolBar* toolBar;
};

ToolBarWindow layOutToolBarWindow(QWidget* window);

struct OkCancelButtons {
    ui::TSpeedButton* ok;
    ui::TSpeedButton* cancel;
};

// Adds "&OK" and "&Cancela", named as the dialog names them, to the tool bar's end.
OkCancelButtons addOkCancelButtons(ui::TToolBar* toolBar, const QString& okName,
                                   const QString& cancelName);
