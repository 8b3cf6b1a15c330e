// The wrapping lookup dialog.
#include "forms/c_pesquisa_global2.h"

#include "forms/lookup_statement.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent, const QString& name)
    : WrappedLookupDialog(parent, name, lookupOperators()) {
    keyPreview = true;
    B_Pesquisa = new ui::TSpeedButton(Panel1, "B_Pesquisa", "&Pesquisar");
    Panel1->layout()->addWidget(B_Pesquisa);
    searchButton = B_Pesquisa;
    Localizar1 = PopupMenu2->addItem("Localizar1", "&Localizar", QKeySequence(Qt::Key_Return));
    ui::attachPopupMenu(Panel1, PopupMenu2);

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    Pesquisar1->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
}

ora::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                    int DefaultOperator, pgStyle Style) {
    this->ResultField = ResultField;
    prepare(SQL, DefaultField, DefaultOperator, Style, QString());
    return runModal();
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    if (canFocus(Word_Search)) {
        setActiveControl(Word_Search);
    }
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) {
    search();
}

void TF_PesquisaGlobal2::Localizar1Click(QObject* sender) {
    B_PesquisaClick(sender);
    setActiveControl(DBGrid1);
}
