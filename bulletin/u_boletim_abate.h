// TF_BoletimAbate: the bulletin window, the module's main window. It lists the bulletins of the
// chosen company over a date range and slaughter type, generates the day's bulletin on the
// server, deletes a bulletin with its report rows, and opens the detail dialog, the observation,
// the report-row maintenance windows and the prints of the current bulletin. The other bulletin
// windows read the current bulletin, company and options from it through F_BoletimAbate.
#pragma once

#include <memory>
#include <string>

#include "bulletin/c_boletim_abate.h"
#include "platform/oracle/value.h"

class TF_DetailGrid5;

class TF_BoletimAbate : public TCF_BoletimAbate {
    Q_OBJECT
  public:
    // Creates the detail dialog when one is registered, and becomes F_BoletimAbate.
    explicit TF_BoletimAbate(QWidget* parent = nullptr);
    ~TF_BoletimAbate() override;

    // The detail dialog, owned by the window; none until its piece is linked in.
    std::unique_ptr<TF_DetailGrid5> F_BoletimAbateDetalhe;
    // Continuation letters of the text form on the current print.
    bool ImprimeLetraContinuacao = false;
    // The state of the producer invoices the text form looked up last, kept from print to print:
    // a section III row without a purchase order takes its credit schedule from it.
    std::string UF_NFP;

    // The company chosen in the lookup (null when none is), the slaughter type of the list
    // ('P', 'T' or '0' for every type), the one slaughter type everything else passes ('P' for
    // "Próprio", otherwise 'T') and the grouping flag (1 checked, 0 not).
    ora::Value selectedCompany() const;
    std::string slaughterTypeFilter() const;
    std::string slaughterType() const;
    int groupingFlag() const;

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void FormDestroy(QObject* sender);
    void MainTableBeforeOpen(db::TDataSet& dataSet);
    void MainTableAfterOpen(db::TDataSet& dataSet);
    void MainTableAfterPost(db::TDataSet& dataSet);
    void MainTableAfterScroll(db::TDataSet& dataSet);
    void MainTableBeforeDelete(db::TDataSet& dataSet);
    void MainTableAfterDelete(db::TDataSet& dataSet);
    void B_LocalizaClick(QObject* sender);
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender);
    void B_ExcluiClick(QObject* sender);
    void AdrockDateTimeEdit1Change(QObject* sender);
    void AdrockDateTimeEdit2Change(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void SpeedButton2Click(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void B_ImprimeBoletimClick(QObject* sender);
    void B_ImprimeDemonstrativoClick(QObject* sender);

  private:
    // "&Gerar" is enabled exactly with the insert right, an empty list and equal dates.
    void HabilitaBotaoGerar();
    // The base's button states, then this window's rules for "&Gerar" and the buttons that
    // need the update right.
    void recomputeButtons();
    // False, after telling the user, when the list holds no bulletin to work on.
    bool hasCurrentBulletin();
};

// The module-wide reference to the bulletin window created last; null when none is open.
extern TF_BoletimAbate* F_BoletimAbate;

// The bulletin window F_BoletimAbate names; throws when there is none.
TF_BoletimAbate& bulletinWindow();
