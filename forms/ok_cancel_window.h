// The layout of the OK/cancel dialogs: a column without margins holding the white tool bar on
// top, which ends with the "&OK" and "&Cancela" buttons; the dialog adds its own rows below it.
#pragma once

#include <QVBoxLayout>

#include "forms/white_tool_bar.h"
#include "platform/ui/speed_button.h"

// The dialog's members that the layout fills.
struct OkCancelToolBar {
    ui::TPanel*& panel;
    ui::TToolBar*& toolBar;
    ui::TSpeedButton*& ok;
    ui::TSpeedButton*& cancel;
};

// Lays the window out with the buttons named as the dialog names them; returns the column.
QVBoxLayout* layOutOkCancelWindow(QWidget* window, const OkCancelToolBar& members,
                                  const QString& okName, const QString& cancelName);
