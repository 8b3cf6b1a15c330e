// The simple window.
#include "forms/c_form5.h"

#include "forms/enter_key.h"
#include "forms/shown_form.h"
#include "platform/ui/application.h"

TF_Single_Form5::TF_Single_Form5(QWidget* parent, const QString& name)
    : TF_Global_Form5(parent, name) {
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setSizeGripEnabled(true);
    keyPreview = true;
    B_Sair = new ui::TSpeedButton(ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
    ToolBar1->addButton(B_Sair);
    PopupMenu3 = new ui::TPopupMenu(this, "PopupMenu3");
    Sair1 = PopupMenu3->addItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu3);

    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnKeyPress = [this](QObject* s, int& key) { FormKeyPress(s, key); };
    FormCreate(this);
}

TF_Single_Form5::~TF_Single_Form5() {
    FormDestroy(this);
}

void TF_Single_Form5::FormCreate(QObject*) {
    ui::Application::instance().processMessages();
}

void TF_Single_Form5::FormShow(QObject*) {
    setShownFormName(objectName());
}

void TF_Single_Form5::FormDestroy(QObject*) {
    setShownFormName({});
}

void TF_Single_Form5::B_SairClick(QObject*) {
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    B_Sair->Click();
}

void TF_Single_Form5::FormKeyPress(QObject*, int& key) {
    moveOnEnter(*this, key, true);
}
