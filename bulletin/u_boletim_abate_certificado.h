// The credit certificate dialogs of the bulletin's detail dialog: section II, the credit used,
// always issued by "SP"; section IV, the credit to be used in the tax ledger account, issued by
// any other state. Each edits one row of the detail dialog's certificate query of its section.
#pragma once

#include "bulletin/c_boletim_abate_certificado.h"

class TF_BoletimAbateCertificadoII : public TCF_BoletimAbateCertificado {
    Q_OBJECT
  public:
    TF_BoletimAbateCertificadoII(QWidget* owner, db::TDataSource& certificates);

    // The base's show step, then "SP", the one state of the list, is chosen.
    void FormShow(QObject* sender);
};

class TF_BoletimAbateCertificadoIV : public TCF_BoletimAbateCertificado {
    Q_OBJECT
  public:
    TF_BoletimAbateCertificadoIV(QWidget* owner, db::TDataSource& certificates);
};
