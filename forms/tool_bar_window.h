// The layout of the dialogs with the white tool bar: a column without margins holding the tool
// bar on top; the dialog adds its own rows below it.
#pragma once

#include <QVBoxLayout>

#include "forms/white_tool_bar.h"

struct ToolBarWindow {
    QVBoxLayout* column;
    ui::TPanel* panel;
    ui::TToolBar* toolBar;
};

ToolBarWindow layOutToolBarWindow(QWidget* window);
