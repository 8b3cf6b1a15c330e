// The OK/cancel dialog base.
#include "forms/c_filter5.h"

#include "forms/enter_key.h"
#include "forms/ok_cancel_window.h"

TFilter5::TFilter5(QWidget* parent, const QString& name) : ui::TForm(parent, name) {
    setCaption("Filter5");
    keyPreview = true;
    QVBoxLayout* column =
        layOutOkCancelWindow(this, {Panel_ToolBar, ToolBar1, SpeedButton2, SpeedButton1},
                             "SpeedButton2", "SpeedButton1");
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
