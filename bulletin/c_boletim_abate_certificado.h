// TCF_BoletimAbateCertificado: the layout of the credit certificate dialogs over the detail
// dialog: the certificate number (typed in upper case), its state from a drop-down list and its
// credit value, bound to the certificate query the dialog edits.
#pragma once

#include "forms/c_detail_grid5.h"
#include "forms/db_combo_box.h"
#include "platform/db/data_source.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/panels.h"

class TCF_BoletimAbateCertificado : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TCF_BoletimAbateCertificado(QWidget* owner, const QString& name, db::TDataSource& certificates);

    ui::TLabel *Label1, *Label2, *Label3;
    ui::TDBEdit* DBEdit1;      // NUMERO_CERTIFICADO
    TDBComboBox* DBComboBox1;  // UF
    ui::TDBEdit* DBEdit2;      // VALOR_CREDITO
};
