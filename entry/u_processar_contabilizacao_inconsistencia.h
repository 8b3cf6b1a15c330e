// TF_ProcessarContabilizacaoInconsistencia: the list of the accounting inconsistencies the server
// recorded for this session, with its row count and its printed report ("Relação
// Inconsistências Contabilização").
#pragma once

#include <memory>

#include "forms/c_form5.h"
#include "forms/dataset_rows.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(
        QWidget* parent = nullptr, const QString& name = "F_ProcessarContabilizacaoInconsistencia");

    ui::TSpeedButton* B_Imprime;
    db::TQuery Q_Inconsistencia{"Q_Inconsistencia"};
    db::TDataSource DS_Inconsistencia{&Q_Inconsistencia};
    ui::TDBGrid* cxGrid1;
    ui::TLabel* cxGrid1Footer;  // the row count under "Empresa"
    DataSetRows Q_Relatorio{Q_Inconsistencia};
    report::Report Relatorio{"Relação Inconsistências Contabilização"};

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(report::Report& Sender);

  private:
    void buildReport();
    void showRowCount();
};
