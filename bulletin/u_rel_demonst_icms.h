// TF_RelDemonstICMS: maintenance of the printable ICMS credit statement rows
// (REL_DEMONSTRATIVO_ICMS) of the bulletin window's current bulletin. The grid shows a document
// number by its first 255 characters; a double click on that column edits it whole in the
// "Número" dialog. Rows are checked field by field and saved one at a time.
#pragma once

#include "bulletin/report_rows.h"
#include "forms/c_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/panels.h"

class TF_RelDemonstICMS : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_RelDemonstICMS(QWidget* parent = nullptr);

    db::TQuery Q_RelDemonstICMS{"Q_RelDemonstICMS"};
    db::TDataSource DS_RelDemonstICMS{&Q_RelDemonstICMS};
    db::TUpdateSQL Upd_RelDemonstICMS;
    ui::TLabel* Label1;
    ui::TSpeedButton *B_Inserir, *B_Deletar;
    ui::TDBGrid* DBGrid1;

    void FormShow(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void DBGrid1Enter(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void B_InserirClick(QObject* sender);
    void B_DeletarClick(QObject* sender);
    void Q_RelDemonstICMSAfterOpen(db::TDataSet& dataSet);
    void Q_RelDemonstICMSAfterInsert(db::TDataSet& dataSet);
    void Q_RelDemonstICMSBeforePost(db::TDataSet& dataSet);
    void Q_RelDemonstICMSAfterPost(db::TDataSet& dataSet);

  private:
    bool syncingNumber_ = false;
};

// The statement row maintenance window while it is open.
extern TF_RelDemonstICMS* F_RelDemonstICMS;
