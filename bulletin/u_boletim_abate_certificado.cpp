// The credit certificate dialogs.
#include "bulletin/u_boletim_abate_certificado.h"

#include <QStringList>

namespace {

// The federation units, in the list's order.
const QStringList kUnidadesFederacao{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                     "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                     "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

}  // namespace

TF_BoletimAbateCertificadoII::TF_BoletimAbateCertificadoII(QWidget* owner,
                                                           db::TDataSource& certificates)
    : TCF_BoletimAbateCertificado(owner, "F_BoletimAbateCertificadoII", certificates) {
    setCaption("Crédito a Utilizar (II)");
    DBComboBox1->addItem("SP");
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_BoletimAbateCertificadoII::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    DBComboBox1->chooseItem(0);
}

TF_BoletimAbateCertificadoIV::TF_BoletimAbateCertificadoIV(QWidget* owner,
                                                           db::TDataSource& certificates)
    : TCF_BoletimAbateCertificado(owner, "F_BoletimAbateCertificadoIV", certificates) {
    setCaption("Crédito a Utilizar na Conta Gráfica (IV)");
    QStringList others = kUnidadesFederacao;
    others.removeAll("SP");
    DBComboBox1->addItems(others);
}
