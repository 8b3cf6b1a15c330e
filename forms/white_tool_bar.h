// The white tool bar along the top of the base windows: Panel_ToolBar (37 pixels) holding
// Panel_TopToolBar (5 pixels), ToolBar1 (speed buttons 70 x 26) and Bevel_Panel (a bottom line).
#pragma once

#include <QBoxLayout>

#include "platform/ui/panels.h"

struct WhiteToolBar {
    ui::TPanel* panel;
    ui::TToolBar* toolBar;
};

WhiteToolBar addWhiteToolBar(QWidget* parent, QBoxLayout* column);

// The window's own column (no margins, no spacing) that the tool bar and the client area fill.
QVBoxLayout* addWindowColumn(QWidget* window);
