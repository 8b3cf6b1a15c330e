// The white tool bar dialogs' layout.
#include "forms/tool_bar_window.h"

ToolBarWindow layOutToolBarWindow(QWidget* window) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const WhiteToolBar bar = addWhiteToolBar(window, column);
    return {column, bar.panel, bar.toolBar};
}
