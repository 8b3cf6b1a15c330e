// The statement row maintenance window.
#include "bulletin/u_rel_demonst_icms.h"

#include <QVBoxLayout>

#include "bulletin/u_boletim_abate.h"
#include "bulletin/u_documento_icms.h"
#include "bulletin_figures/source_queries.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/ui/message_box.h"

TF_RelDemonstICMS* F_RelDemonstICMS = nullptr;

namespace {

// The columns the statements write, in the table's order.
const char* const kColumns[] = {"ID_REL_DEMONSTRATIVO_ICMS",
                                "ID_BOLETIM_ABATE",
                                "DATA_ICMS",
                                "ESPECIE_ICMS",
                                "SERIE_ICMS",
                                "DOCUMENTO_ICMS",
                                "CIDADE_ICMS",
                                "UF",
                                "BASE_CALCULO",
                                "ALIQUOTA_ICMS",
                                "ICMS_PAGO",
                                "NUMERO_NFE",
                                "SERIE",
                                "VALOR_OPERACAO",
                                "ICMS_INCIDENTE",
                                "CONTA_GRAFICA"};

std::string modifyStatement() {
    std::string sql = "UPDATE ZELNA_PEC.REL_DEMONSTRATIVO_ICMS\n   SET ";
    for (const char* column : kColumns)
        sql += std::string(column == kColumns[0] ? "" : ",\n       ") + column + " = :" + column;
    return sql + "\n WHERE ID_REL_DEMONSTRATIVO_ICMS = :OLD_ID_REL_DEMONSTRATIVO_ICMS";
}

std::string insertStatement() {
    std::string names, values;
    for (const char* column : kColumns) {
        const std::string separator = column == kColumns[0] ? "" : ", ";
        names += separator + column;
        values += separator + ":" + column;
    }
    return "INSERT INTO ZELNA_PEC.REL_DEMONSTRATIVO_ICMS\n  (" + names + ")\nVALUES\n  (" + values +
           ")";
}

const char* const kExclui = R"sql(DELETE FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS
 WHERE ID_REL_DEMONSTRATIVO_ICMS = :OLD_ID_REL_DEMONSTRATIVO_ICMS)sql";

// The checks before a post: the first empty field stops it with its message.
struct Required {
    const char* field;
    const char* message;
};
const Required kRequired[] = {
    {"DATA_ICMS", "Preencha a data !"},
    {"ESPECIE_ICMS", "Preencha a espÉcie do icms !"},
    {"SERIE_ICMS", "Preencha a série icms !"},
    {"DOCUMENTO_ICMS", "Preencha o documento icms !"},
    {"CIDADE_ICMS", "Preencha a cidade !"},
    {"UF", "Preencha a UF da cidade !"},
    {"BASE_CALCULO", "Preencha a base de cálculo da nota !"},
    {"ICMS_PAGO", "Preencha o icms pago !"},
    {"ALIQUOTA_ICMS", "Preencha a alíquota de icms !"},
    {"NUMERO_NFE", "Preencha o número da nfe!"},
    {"SERIE", "Preencha a série da nfe !"},
    {"VALOR_OPERACAO", "Preencha o valor da operação !"},
    {"ICMS_INCIDENTE", "Preencha o icms incidente !"},
    {"CONTA_GRAFICA", "Preencha a conta gráfica !"},
};

constexpr int kNumberColumn = 3;
constexpr std::size_t kGridNumberLength = 255;

// The first 255 characters of a text (UTF-8, cut between characters).
std::string gridNumber(const std::string& document) {
    const QString whole = QString::fromStdString(document);
    return whole.left(int(kGridNumberLength)).toStdString();
}

}  // namespace

TF_RelDemonstICMS::TF_RelDemonstICMS(QWidget* parent)
    : TF_Single_Form5(parent, "F_RelDemonstICMS") {
    setCaption("Manutenção Demonstrativo de Crédito do ICMS");
    Q_RelDemonstICMS.DatabaseName = "Data_Base";
    Q_RelDemonstICMS.CachedUpdates = true;
    Q_RelDemonstICMS.SQL.SetText(std::string(bulletin::source_queries::Q_RelDemonstICMS));
    Q_RelDemonstICMS.SetUpdateObject(&Upd_RelDemonstICMS);
    Upd_RelDemonstICMS.ModifySQL.SetText(modifyStatement());
    Upd_RelDemonstICMS.InsertSQL.SetText(insertStatement());
    Upd_RelDemonstICMS.DeleteSQL.SetText(kExclui);

    Label1 = new ui::TLabel(clientArea(), "Label1", "Duplo Clique no Número para alterar");
    auto* rows = new QWidget(clientArea());
    auto* column = new QVBoxLayout(clientArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Label1);
    column->addWidget(rows, 1);
    const ReportRowsArea area = addReportRowsArea(rows, DS_RelDemonstICMS);
    B_Inserir = area.B_Inserir;
    B_Deletar = area.B_Deletar;
    DBGrid1 = area.DBGrid1;
    DBGrid1->setToolTip("Clique 2x na coluna Número para Alterar");
    DBGrid1->addColumn("DATA_ICMS", "Dia/Mês", 70);
    DBGrid1->addColumn("ESPECIE_ICMS", "Espécie", 60);
    DBGrid1->addColumn("SERIE_ICMS", "Série", 50);
    DBGrid1->addColumn("NUMERO_GRID", "Número", 140);
    DBGrid1->addColumn("CIDADE_ICMS", "Múnicipio", 120);
    DBGrid1->addColumn("UF", "", 30);
    DBGrid1->addColumn("BASE_CALCULO", "Base de Cálculo", 100);
    DBGrid1->addColumn("ALIQUOTA_ICMS", "Aliq. %", 50);
    DBGrid1->addColumn("ICMS_PAGO", "ICMS Pago", 90);
    DBGrid1->addColumn("NUMERO_NFE", "Número", 70);
    DBGrid1->addColumn("SERIE", "Série", 40);
    DBGrid1->addColumn("VALOR_OPERACAO", "Valor Operação", 100);
    DBGrid1->addColumn("ICMS_INCIDENTE", "ICMS Incidente", 90);
    DBGrid1->addColumn("CONTA_GRAFICA", "Créd. Conta Gráfica", 110);
    enterActsAsTab(*DBGrid1);

    B_Inserir->OnClick = [this](QObject* s) { B_InserirClick(s); };
    B_Deletar->OnClick = [this](QObject* s) { B_DeletarClick(s); };
    DBGrid1->OnEnter = [this](QObject* s) { DBGrid1Enter(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    Q_RelDemonstICMS.AfterOpen = [this](db::TDataSet& d) { Q_RelDemonstICMSAfterOpen(d); };
    Q_RelDemonstICMS.AfterInsert = [this](db::TDataSet& d) { Q_RelDemonstICMSAfterInsert(d); };
    Q_RelDemonstICMS.BeforePost = [this](db::TDataSet& d) { Q_RelDemonstICMSBeforePost(d); };
    Q_RelDemonstICMS.AfterPost = [this](db::TDataSet& d) { Q_RelDemonstICMSAfterPost(d); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction& action) { FormClose(s, action); };
    resize(900, 380);
}

void TF_RelDemonstICMS::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    reopenForCurrentBulletin(Q_RelDemonstICMS);
}

void TF_RelDemonstICMS::FormClose(QObject*, ui::CloseAction&) {
    applyOnClose(Q_RelDemonstICMS);
}

void TF_RelDemonstICMS::DBGrid1Enter(QObject*) {
    Q_RelDemonstICMS.Edit();
}

void TF_RelDemonstICMS::DBGrid1DblClick(QObject*) {
    if (DBGrid1->selectedIndex() != kNumberColumn)
        return;
    showModalUnder(this, F_DocumentoICMS);
}

void TF_RelDemonstICMS::B_InserirClick(QObject*) {
    Q_RelDemonstICMS.Insert();
}

void TF_RelDemonstICMS::B_DeletarClick(QObject*) {
    deleteRow(Q_RelDemonstICMS);
}

void TF_RelDemonstICMS::Q_RelDemonstICMSAfterOpen(db::TDataSet&) {
    for (const char* amount :
         {"BASE_CALCULO", "ICMS_PAGO", "VALOR_OPERACAO", "ICMS_INCIDENTE", "CONTA_GRAFICA"})
        Q_RelDemonstICMS.FieldByName(amount).DisplayFormat = "##0.00";
    // The document number as last edited, in the grid or in the dialog, is the one written.
    db::TField& document = Q_RelDemonstICMS.FieldByName("DOCUMENTO_ICMS");
    db::TField& shown = Q_RelDemonstICMS.FieldByName("NUMERO_GRID");
    shown.OnChange = [this, &document](db::TField& field) {
        if (std::exchange(syncingNumber_, true))
            return;
        document.SetValue(field.Value());
        syncingNumber_ = false;
    };
    document.OnChange = [this, &shown](db::TField& field) {
        if (std::exchange(syncingNumber_, true))
            return;
        shown.SetValue(field.IsNull() ? ora::Value() : ora::Value(gridNumber(field.AsString())));
        syncingNumber_ = false;
    };
}

void TF_RelDemonstICMS::Q_RelDemonstICMSAfterInsert(db::TDataSet&) {
    const double id = newRowId(Q_RelDemonstICMS, "ZELNA_PEC.SQ_REL_DEMONSTRATIVO_ICMS");
    Q_RelDemonstICMS.FieldByName("ID_REL_DEMONSTRATIVO_ICMS").SetAsFloat(id);
    Q_RelDemonstICMS.FieldByName("ID_BOLETIM_ABATE")
        .SetValue(bulletinWindow().MainTable.FieldByName("ID_BOLETIM_ABATE").Value());
}

void TF_RelDemonstICMS::Q_RelDemonstICMSBeforePost(db::TDataSet&) {
    for (const Required& check : kRequired)
        if (Q_RelDemonstICMS.FieldByName(check.field).IsNull()) {
            ui::showMessage(check.message, ui::MessageType::Error, {ui::mrOk});
            db::Abort();
        }
}

void TF_RelDemonstICMS::Q_RelDemonstICMSAfterPost(db::TDataSet&) {
    applyRow(Q_RelDemonstICMS);
}
