// TF_BoletimAbateDetalhe: the detail dialog of the bulletin window's current bulletin. Each
// showing reopens the bulletin's certificates, the day's entries, the previous bulletin of its
// numbering series and the window's two slaughter source queries, and computes the cattle
// movement balance; entering or leaving a quantity edit recomputes the exits (D) and the balance
// carried to the next bulletin (E), which is written into the row the dialog edits. The
// certificates are kept through their own dialogs, each saving or deleting at once.
//
// The bulletin window creates it through the registration point the dialog fills at load; the
// dialog's queries stay open after it closes, for the prints to read.
#pragma once

#include <memory>

#include "bulletin/c_boletim_abate_detalhe.h"
#include "bulletin/slaughter_scope.h"
#include "bulletin/u_boletim_abate_certificado.h"

class TF_BoletimAbate;

class TF_BoletimAbateDetalhe : public TCF_BoletimAbateDetalhe {
    Q_OBJECT
  public:
    explicit TF_BoletimAbateDetalhe(TF_BoletimAbate& owner);
    ~TF_BoletimAbateDetalhe() override;

    std::unique_ptr<TF_BoletimAbateCertificadoII> F_BoletimAbateCertificadoII;
    std::unique_ptr<TF_BoletimAbateCertificadoIV> F_BoletimAbateCertificadoIV;

    double QtdeAbatida = 0;       // heads slaughtered that day (sections I and III)
    double SubtotalEntradas = 0;  // C = A + B
    double SubtotalSaidas = 0;    // D

    // The dialog's queries reopened for a bulletin, as its showing and the prints do: the
    // certificates of both sections, the day's entries, and the bulletin numbered one less in
    // the same series (none for the first bulletin of a series).
    void reopenCertificates(const ora::Value& bulletin);
    void reopenEntries(const SlaughterScope& scope);
    void reopenPreviousBulletin(const SlaughterScope& scope);

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormDestroy(QObject* sender);
    void Q_CertificadoIIAfterOpen(db::TDataSet& dataSet);
    void Q_CertificadoIVAfterOpen(db::TDataSet& dataSet);
    void Q_CertificadoIIAfterInsert(db::TDataSet& dataSet);
    void Q_CertificadoIVAfterInsert(db::TDataSet& dataSet);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    void SpeedButton2Click(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void SpeedButton7Click(QObject* sender);
    void DBGrid1DblClick(QObject* sender);
    void DBGrid2DblClick(QObject* sender);
    // Entering and leaving the quantity edits of the exits on foot, exit 1 and exit 2.
    void DBEdit1Enter(QObject* sender);
    void DBEdit3Enter(QObject* sender);
    void DBEdit5Enter(QObject* sender);

  private:
    // A new certificate of the bulletin in that section (TIPO 1: II, 0: IV).
    void newCertificate(db::TDataSet& certificates, int tipo);

    TF_BoletimAbate& bulletins_;
};

// The detail dialog of the bulletin window; throws when the window has none.
TF_BoletimAbateDetalhe& bulletinDetailOf(TF_BoletimAbate& window);
