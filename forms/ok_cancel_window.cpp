// The OK/cancel dialogs' layout.
#include "forms/ok_cancel_window.h"

QVBoxLayout* layOutOkCancelWindow(QWidget* window, const OkCancelToolBar& members,
                                  const QString& okName, const QString& cancelName) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const WhiteToolBar bar = addWhiteToolBar(window, column);
    members.panel = bar.panel;
    members.toolBar = bar.toolBar;
    members.ok = new ui::TSpeedButton(bar.toolBar, okName, "&OK");
    members.cancel = new ui::TSpeedButton(bar.toolBar, cancelName, "&Cancela");
    bar.toolBar->addButton(members.ok);
    bar.toolBar->addButton(members.cancel);
    return column;
}
