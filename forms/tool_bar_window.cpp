// The white tool bar dialogs' layout.
#include "forms/tool_bar_window.h"

ToolBarWindow layOutToolBarWindow(QWidget* window) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const WhiteToolBar bar = addWhiteToolBar(window, column);
    return {column, bar.panel, bar.toolBar};
}

OkCancelButtons addOkCancelButtons(ui::TToolBar* toolBar, const QString& okName,
                                   const QString& cancelName) {
    const OkCancelButtons buttons{new ui::TSpeedButton(toolBar, okName, "&OK"),
                                  new ui::TSpeedButton(toolBar, cancelName, "&Cancela")};
    toolBar->addButton(buttons.ok);
    toolBar->addButton(buttons.cancel);
    return buttons;
}
