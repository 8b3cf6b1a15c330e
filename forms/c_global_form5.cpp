// The root window.
#include "forms/c_global_form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget* parent, const QString& name) : ui::TForm(parent, name) {
    setCaption("<Inserir um Título>");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QVBoxLayout* column = addWindowColumn(this);
    const WhiteToolBar bar = addWhiteToolBar(this, column);
    Panel_ToolBar = bar.panel;
    ToolBar1 = bar.toolBar;
    client_ = new QWidget(this);
    client_->setObjectName("clientArea");
    column->addWidget(client_, 1);
}
