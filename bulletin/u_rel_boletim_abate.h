// TF_RelBoletimAbate: maintenance of the printable bulletin rows (REL_BOLETIM_ABATE) of the
// bulletin window's current bulletin. Rows are picked from the 'DE'/'FE' place list and the
// species list, checked for empty values and saved one at a time.
#pragma once

#include "bulletin/report_rows.h"
#include "forms/c_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

class TF_RelBoletimAbate : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_RelBoletimAbate(QWidget* parent = nullptr);

    db::TQuery Q_RelBoletimAbate{"Q_RelBoletimAbate"};
    db::TDataSource DS_RelBoletimAbate{&Q_RelBoletimAbate};
    db::TUpdateSQL Upd_RelBoletimAbate;
    db::TQuery Q_Localidade{"Q_Localidade"};
    db::TQuery Q_EspecieGado{"Q_EspecieGado"};
    ui::TSpeedButton *B_Inserir, *B_Deletar;
    ui::TDBGrid* DBGrid1;

    void FormShow(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void DBGrid1Enter(QObject* sender);
    void B_InserirClick(QObject* sender);
    void B_DeletarClick(QObject* sender);
    void Q_RelBoletimAbateAfterOpen(db::TDataSet& dataSet);
    void Q_RelBoletimAbateAfterInsert(db::TDataSet& dataSet);
    void Q_RelBoletimAbateBeforePost(db::TDataSet& dataSet);
    void Q_RelBoletimAbateAfterPost(db::TDataSet& dataSet);
};

// The bulletin row maintenance window while it is open.
extern TF_RelBoletimAbate* F_RelBoletimAbate;
