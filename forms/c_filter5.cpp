// The OK/cancel dialog base.
#include "forms/c_filter5.h"

#include "forms/enter_key.h"
#include "forms/white_tool_bar.h"

TFilter5::TFilter5(QWidget* parent, const QString& name) : ui::TForm(parent, name) {
    setCaption("Filter5");
    keyPreview = true;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const WhiteToolBar bar = addWhiteToolBar(this, column);
    Panel_ToolBar = bar.panel;
    ToolBar1 = bar.toolBar;
    SpeedButton2 = new ui::TSpeedButton(ToolBar1, "SpeedButton2", "&OK");
    SpeedButton1 = new ui::TSpeedButton(ToolBar1, "SpeedButton1", "&Cancela");
    ToolBar1->addButton(SpeedButton2);
    ToolBar1->addButton(SpeedButton1);
    client_ = new QWidget(this);
    client_->setObjectName("clientArea");
    column->addWidget(client_, 1);

    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    OnKeyPress = [this](QObject* s, int& key) { FormKeyPress(s, key); };
}

void TFilter5::SpeedButton2Click(QObject*) {
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    setActiveControl(nullptr);
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, int& key) {
    try {
        moveOnEnter(*this, key, false);
    } catch (...) {
        // a control that refuses to let the focus go keeps it
    }
}
