// The certificate dialogs' layout.
#include "bulletin/c_boletim_abate_certificado.h"

#include <QGridLayout>

TCF_BoletimAbateCertificado::TCF_BoletimAbateCertificado(QWidget* owner, const QString& name,
                                                         db::TDataSource& certificates)
    : TF_DetailGrid5(owner, name) {
    auto* fields = new QGridLayout(clientArea());
    Label1 = new ui::TLabel(clientArea(), "Label1", "Número Certificado");
    DBEdit1 = new ui::TDBEdit(clientArea(), "DBEdit1");
    DBEdit1->setUpperCase(true);
    DBEdit1->setDataField("NUMERO_CERTIFICADO");
    Label2 = new ui::TLabel(clientArea(), "Label2", "U.F.");
    DBComboBox1 = new TDBComboBox(clientArea(), "DBComboBox1");
    DBComboBox1->setDataField("UF");
    Label3 = new ui::TLabel(clientArea(), "Label3", "Valor do Crédito");
    DBEdit2 = new ui::TDBEdit(clientArea(), "DBEdit2");
    DBEdit2->setDataField("VALOR_CREDITO");
    DBEdit2->setAlignment(Qt::AlignRight);
    for (ui::DataFieldControl* control :
         std::initializer_list<ui::DataFieldControl*>{DBEdit1, DBComboBox1, DBEdit2})
        control->SetDataSource(&certificates);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(DBEdit1, 1, 0);
    fields->addWidget(Label2, 0, 1);
    fields->addWidget(DBComboBox1, 1, 1);
    fields->addWidget(Label3, 0, 2);
    fields->addWidget(DBEdit2, 1, 2);
    fields->setRowStretch(2, 1);
    FirstTabField = DBEdit1;
    resize(420, 130);
}
