// The document-number dialog.
#include "bulletin/u_documento_icms.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "bulletin/u_rel_demonst_icms.h"

TF_DocumentoICMS* F_DocumentoICMS = nullptr;

namespace {

TF_RelDemonstICMS& statementRowsWindow() {
    if (!F_RelDemonstICMS)
        throw std::runtime_error("A manutenção do demonstrativo não está aberta.");
    return *F_RelDemonstICMS;
}

}  // namespace

TF_DocumentoICMS::TF_DocumentoICMS(QWidget* parent) : TFilter5(parent, "F_DocumentoICMS") {
    setCaption("Número");
    auto* column = new QVBoxLayout(clientArea());
    DBMemo1 = new ui::TDBMemo(clientArea(), "DBMemo1");
    DBMemo1->SetDataSource(&statementRowsWindow().DS_RelDemonstICMS);
    DBMemo1->setDataField("DOCUMENTO_ICMS");
    column->addWidget(DBMemo1);
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    resize(420, 240);
}

void TF_DocumentoICMS::SpeedButton1Click(QObject* sender) {
    TFilter5::SpeedButton1Click(sender);
    statementRowsWindow().Q_RelDemonstICMS.CancelUpdates();
}
