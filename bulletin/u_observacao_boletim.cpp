// The observation dialog.
#include "bulletin/u_observacao_boletim.h"

#include <QVBoxLayout>

#include "bulletin/u_boletim_abate.h"

TF_ObservacaoBoletim::TF_ObservacaoBoletim(QWidget* parent)
    : TF_Single_Form5(parent, "F_ObservacaoBoletim") {
    setCaption("Observação Boletim");
    B_Sair->setCaption("&Gravar");
    auto* column = new QVBoxLayout(clientArea());
    DBMemo1 = new ui::TDBMemo(clientArea(), "DBMemo1");
    DBMemo1->SetDataSource(&bulletinWindow().DS_MainTable);
    DBMemo1->setDataField("OBSERVACAO");
    column->addWidget(DBMemo1);
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    resize(480, 260);
}

void TF_ObservacaoBoletim::B_SairClick(QObject* sender) {
    TF_Single_Form5::B_SairClick(sender);
    db::TQuery& bulletin = bulletinWindow().MainTable;
    if (bulletin.State() == db::dsEdit)
        bulletin.Post();
    bulletin.ApplyUpdates();
    bulletin.CommitUpdates();
}
