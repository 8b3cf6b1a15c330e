// The bulletin window's behaviour.
#include "bulletin/u_boletim_abate.h"

#include <cmath>

#include "bulletin/bulletin_registry.h"
#include "bulletin/report_rows.h"
#include "bulletin/u_observacao_boletim.h"
#include "bulletin/u_rel_boletim_abate.h"
#include "bulletin/u_rel_demonst_icms.h"
#include "forms/c_detail_grid5.h"
#include "forms/cached_transaction.h"
#include "platform/db/field.h"
#include "platform/ui/day_count.h"
#include "platform/ui/message_box.h"
#include "session/u_zelna.h"

TF_BoletimAbate* F_BoletimAbate = nullptr;

TF_BoletimAbate& bulletinWindow() {
    if (!F_BoletimAbate)
        throw std::runtime_error("A janela do boletim de abate não está aberta.");
    return *F_BoletimAbate;
}

namespace {

const char* const kGeraBoletim =
    "BEGIN \n"
    "  ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, "
    ":GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);\n"
    "  COMMIT;\n"
    "END; ";

const char* const kExcluiRelBoletim =
    "delete zelna_pec.rel_boletim_abate rb  where rb.id_boletim_abate = :id_boletim_abate";

// The day of a date edit, time of day cut off; throws when its text is not a date.
double dayOf(const ui::TDateEdit& edit) {
    const std::optional<double> days = edit.date();
    if (!days)
        throw std::runtime_error("Informe a data.");
    return std::floor(*days);
}

}  // namespace

TF_BoletimAbate::TF_BoletimAbate(QWidget* parent) : TCF_BoletimAbate(parent) {
    MainTable.BeforeOpen = [this](db::TDataSet& d) { MainTableBeforeOpen(d); };
    MainTable.AfterOpen = [this](db::TDataSet& d) { MainTableAfterOpen(d); };
    MainTable.AfterPost = [this](db::TDataSet& d) { MainTableAfterPost(d); };
    MainTable.AfterScroll = [this](db::TDataSet& d) { MainTableAfterScroll(d); };
    MainTable.BeforeDelete = [this](db::TDataSet& d) { MainTableBeforeDelete(d); };
    MainTable.AfterDelete = [this](db::TDataSet& d) { MainTableAfterDelete(d); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_ImprimeBoletimClick(s); };
    B_ImprimeBoletim->OnClick = [this](QObject* s) { B_ImprimeBoletimClick(s); };
    B_ImprimeDemonstrativo->OnClick = [this](QObject* s) { B_ImprimeDemonstrativoClick(s); };
    AdrockDateTimeEdit1->OnChange = [this](QObject* s) { AdrockDateTimeEdit1Change(s); };
    AdrockDateTimeEdit2->OnChange = [this](QObject* s) { AdrockDateTimeEdit2Change(s); };
    DBGrid1->OnTitleClick = [this](ui::TColumn& c) { CliqueTitulo(c); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled())
            B_Altera->Click();
    };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction& action) { FormClose(s, action); };
    FormCreate(this);
    F_BoletimAbate = this;
}

TF_BoletimAbate::~TF_BoletimAbate() {
    FormDestroy(this);
    if (F_BoletimAbate == this)
        F_BoletimAbate = nullptr;
}

void TF_BoletimAbate::FormCreate(QObject* sender) {
    TF_EntryGrid5::FormCreate(sender);
    if (const BulletinDetailFactory& create = bulletinDetailFactory())
        F_BoletimAbateDetalhe = create(*this);
}

void TF_BoletimAbate::FormDestroy(QObject* sender) {
    TF_EntryGrid5::FormDestroy(sender);
    F_BoletimAbateDetalhe.reset();
}

ora::Value TF_BoletimAbate::selectedCompany() const {
    return DBLookupComboBox1->keyValue();
}

std::string TF_BoletimAbate::slaughterTypeFilter() const {
    switch (RadioGroup1->itemIndex()) {
        case 0:
            return "P";
        case 1:
            return "T";
        default:
            return "0";
    }
}

std::string TF_BoletimAbate::slaughterType() const {
    return RadioGroup1->itemIndex() == 0 ? "P" : "T";
}

int TF_BoletimAbate::groupingFlag() const {
    return ChkBxGerarPorGrupoEspecie->isChecked() ? 1 : 0;
}

void TF_BoletimAbate::FormShow(QObject* sender) {
    Q_Empresa.Close();
    Q_Empresa.Open();
    DBLookupComboBox1->setKeyValue(ora::Value(static_cast<double>(EmpresaAtual())));
    const double today = std::floor(DataHoraServidor());
    AdrockDateTimeEdit1->setDate(today);
    AdrockDateTimeEdit2->setDate(today);
    ImprimeLetraContinuacao = false;
    B_LocalizaClick(B_Localiza);
    TF_EntryGrid5::FormShow(sender);
    recomputeButtons();
}

void TF_BoletimAbate::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_EntryGrid5::FormClose(sender, action);
    Q_MesmaUF.Close();
    Q_OutrasUF.Close();
    Q_DemonstrativoCreditoICMS.Close();
}

void TF_BoletimAbate::MainTableBeforeOpen(db::TDataSet&) {
    MainTable.ParamByName("EMPRESA").SetValue(selectedCompany());
    MainTable.ParamByName("DATA_INICIAL").SetAsDateTime(dayOf(*AdrockDateTimeEdit1));
    MainTable.ParamByName("DATA_FINAL").SetAsDateTime(dayOf(*AdrockDateTimeEdit2));
    MainTable.ParamByName("TIPO_ABATE").SetAsString(slaughterTypeFilter());
}

void TF_BoletimAbate::MainTableAfterOpen(db::TDataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterOpen(dataSet);
    HabilitaBotaoGerar();
    for (const char* count :
         {"QTDE_SAIDA_EMPE", "QUANTIDADE_SAIDA1", "QUANTIDADE_SAIDA2", "SALDO_PROXIMO_BOLETIM"})
        MainTable.FieldByName(count).DisplayFormat = '0';
}

void TF_BoletimAbate::MainTableAfterPost(db::TDataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterPost(dataSet);
    recomputeButtons();
}

void TF_BoletimAbate::MainTableAfterScroll(db::TDataSet&) {
    if (MainTable.IsEmpty())
        return;
    const ora::Value grouped = MainTable.FieldByName("AGRUPADO_GRUPO_ESPECIE").Value();
    if (grouped.isNull()) {
        ChkBxGerarPorGrupoEspecie->setEnabled(true);
    } else if (grouped.number() == 1 || grouped.number() == 0) {
        ChkBxGerarPorGrupoEspecie->setChecked(grouped.number() == 1);
        ChkBxGerarPorGrupoEspecie->setEnabled(false);
    }
}

void TF_BoletimAbate::MainTableBeforeDelete(db::TDataSet&) {
    db::TQuery reportRows;
    reportRows.DatabaseName = "Data_Base";
    reportRows.SQL.SetText(kExcluiRelBoletim);
    reportRows.ParamByName("id_boletim_abate")
        .SetValue(MainTable.FieldByName("ID_BOLETIM_ABATE").Value());
    reportRows.ExecSQL();
}

void TF_BoletimAbate::MainTableAfterDelete(db::TDataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterDelete(dataSet);
    recomputeButtons();
    MainTable.ApplyUpdates();
}

void TF_BoletimAbate::B_LocalizaClick(QObject* sender) {
    TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable.Close();
    MainTable.Open();
    if (MainTable.IsEmpty())
        ChkBxGerarPorGrupoEspecie->setEnabled(true);
}

void TF_BoletimAbate::B_NovoClick(QObject* sender) {
    TCF_BoletimAbate::B_NovoClick(sender);
    db::TQuery generation;
    generation.DatabaseName = "Data_Base";
    generation.SQL.SetText(kGeraBoletim);
    generation.ParamByName("DATA").SetAsDateTime(dayOf(*AdrockDateTimeEdit1));
    generation.ParamByName("EMPRESA").SetValue(selectedCompany());
    generation.ParamByName("GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsInteger(groupingFlag());
    generation.ParamByName("TIPO_ABATE").SetAsString(slaughterType());
    generation.ExecSQL();
    B_LocalizaClick(B_Localiza);
}

void TF_BoletimAbate::B_AlteraClick(QObject* sender) {
    TF_EntryGrid5::B_AlteraClick(sender);
    if (!F_BoletimAbateDetalhe)
        throw std::runtime_error("O diálogo de detalhes do boletim de abate não está disponível.");
    F_BoletimAbateDetalhe->AlteraRegistro(MainTable);
}

void TF_BoletimAbate::B_ExcluiClick(QObject* sender) {
    TF_EntryGrid5::B_ExcluiClick(sender);
    if (ui::showMessage("Deseja excluir o registro? ", ui::MessageType::Confirmation,
                        {ui::mrYes, ui::mrNo}, "Atenção") != ui::mrYes)
        return;
    // The report rows go with the bulletin or stay with it: one transaction for both.
    applyInTransaction(
        MainTable, [this] { MainTable.Delete(); },
        [this] {
            MainTable.CancelUpdates();
            recomputeButtons();
        });
}

void TF_BoletimAbate::AdrockDateTimeEdit1Change(QObject*) {
    HabilitaBotaoGerar();
}

void TF_BoletimAbate::AdrockDateTimeEdit2Change(QObject*) {
    HabilitaBotaoGerar();
}

bool TF_BoletimAbate::hasCurrentBulletin() {
    if (MainTable.Active() && !MainTable.IsEmpty())
        return true;
    ui::showMessage("Não há boletim de abate na lista.", ui::MessageType::Information, {ui::mrOk});
    return false;
}

void TF_BoletimAbate::SpeedButton1Click(QObject*) {
    if (hasCurrentBulletin())
        showModalUnder(this, F_RelBoletimAbate);
}

void TF_BoletimAbate::SpeedButton2Click(QObject*) {
    if (hasCurrentBulletin())
        showModalUnder(this, F_RelDemonstICMS);
}

void TF_BoletimAbate::SpeedButton3Click(QObject*) {
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    MainTable.Edit();
    TF_ObservacaoBoletim dialog(this);
    dialog.ShowModal();
}

void TF_BoletimAbate::B_ImprimeBoletimClick(QObject*) {
    if (!hasCurrentBulletin())
        return;
    if (CheckBox1->isChecked())
        printBulletinLayout(*this);
    else
        printBulletinTextForm(*this);
}

void TF_BoletimAbate::B_ImprimeDemonstrativoClick(QObject*) {
    if (hasCurrentBulletin())
        printStatement(*this);
}

void TF_BoletimAbate::HabilitaBotaoGerar() {
    const auto start = ui::parseDayCount(AdrockDateTimeEdit1->text());
    const auto end = ui::parseDayCount(AdrockDateTimeEdit2->text());
    const bool sameDay = start && end && std::floor(*start) == std::floor(*end);
    const bool empty = !MainTable.Active() || MainTable.IsEmpty();
    B_Novo->setEnabled(!NO_Insert() && empty && sameDay);
    Novo1->setEnabled(B_Novo->isEnabled());
}

void TF_BoletimAbate::recomputeButtons() {
    Ativa_Desativa_Botoes();
    HabilitaBotaoGerar();
    for (ui::TSpeedButton* update : {SpeedButton1, SpeedButton2, SpeedButton3})
        update->setEnabled(!NO_Update());
}
