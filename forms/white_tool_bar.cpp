// The base windows' white tool bar.
#include "forms/white_tool_bar.h"

// With no margins and no spacing, the tool bar lies flush with the window's edges and the client
// area added after it.
QVBoxLayout* addWindowColumn(QWidget* window) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

WhiteToolBar addWhiteToolBar(QWidget* parent, QBoxLayout* column) {
    auto* panel = new ui::TPanel(parent, "Panel_ToolBar");
    panel->setColor(Qt::white);
    // The height is fixed at 37. With no spacing, the fixed 5-pixel top panel and 26-pixel tool
    // bar leave 6 pixels for the bevel at the bottom.
    panel->setFixedHeight(37);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* top = new ui::TPanel(panel, "Panel_TopToolBar");
    top->setFixedHeight(5);
    auto* toolBar = new ui::TToolBar(panel, "ToolBar1");
    toolBar->setFixedHeight(26);
    auto* bevel = new ui::TBevel(panel, "Bevel_Panel");
    rows->addWidget(top);
    rows->addWidget(toolBar);
    rows->addWidget(bevel);
    column->addWidget(panel);
    // The caller adds buttons to toolBar. The panel is returned so the whole bar can be shown,
    // hidden or styled.
    return {panel, toolBar};
}
