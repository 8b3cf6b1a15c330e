// The bulletin detail dialog's behaviour and its registration with the bulletin window.
#include "bulletin/u_boletim_abate_detalhe.h"

#include <stdexcept>

#include "bulletin/bulletin_registry.h"
#include "bulletin/module_query.h"
#include "bulletin/report_rows.h"
#include "bulletin/u_boletim_abate.h"
#include "bulletin_figures/section_items.h"
#include "bulletin_figures/source_queries.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "session/module_format_settings.h"

namespace {

const char* const kSequenciaCertificado = "ZELNA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO";

// A count as the movement balance shows it.
QString count(double value) {
    return QString::fromStdString(db::FormatFloat("0", value, moduleFormatSettings()));
}

double number(const db::TDataSet& dataSet, const char* field) {
    return dataSet.FieldByName(field).AsFloat();  // null counts 0
}

// The heads of the day's slaughter a source query counts, of the part of each item that the
// bulletin's slaughter type covers.
double slaughtered(db::TQuery& source, const SlaughterScope& scope) {
    double heads = 0;
    for (double itemHeads :
         bulletin::itemHeads(bulletin::runOnSharedConnection, bulletin::rowsOf(source), scope.type))
        heads += itemHeads;
    return heads;
}

// Fills the bulletin window's registration point when the module loads.
const bool registered =
    (setBulletinDetailFactory([](TF_BoletimAbate& window) {
         return std::unique_ptr<TF_DetailGrid5>(std::make_unique<TF_BoletimAbateDetalhe>(window));
     }),
     true);

}  // namespace

TF_BoletimAbateDetalhe::TF_BoletimAbateDetalhe(TF_BoletimAbate& owner)
    : TCF_BoletimAbateDetalhe(&owner, owner.DS_MainTable), bulletins_(owner) {
    Q_CertificadoII.AfterOpen = [this](db::TDataSet& d) { Q_CertificadoIIAfterOpen(d); };
    Q_CertificadoIV.AfterOpen = [this](db::TDataSet& d) { Q_CertificadoIVAfterOpen(d); };
    Q_CertificadoII.AfterInsert = [this](db::TDataSet& d) { Q_CertificadoIIAfterInsert(d); };
    Q_CertificadoIV.AfterInsert = [this](db::TDataSet& d) { Q_CertificadoIVAfterInsert(d); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton7->OnClick = [this](QObject* s) { SpeedButton7Click(s); };
    Adiciona1->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    Modifica1->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    Exclui1->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    Adiciona2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    Modifica2->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    Exclui2->OnClick = [this](QObject* s) { SpeedButton7Click(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid2->OnDblClick = [this](QObject* s) { DBGrid2DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::TColumn& c) { CliqueTitulo(c); };
    DBGrid2->OnTitleClick = [this](ui::TColumn& c) { CliqueTitulo(c); };
    DBEdit1->OnEnter = DBEdit1->OnExit = [this](QObject* s) { DBEdit1Enter(s); };
    DBEdit3->OnEnter = DBEdit3->OnExit = [this](QObject* s) { DBEdit3Enter(s); };
    DBEdit5->OnEnter = DBEdit5->OnExit = [this](QObject* s) { DBEdit5Enter(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    FormCreate(this);
}

TF_BoletimAbateDetalhe::~TF_BoletimAbateDetalhe() {
    FormDestroy(this);
}

void TF_BoletimAbateDetalhe::FormCreate(QObject* sender) {
    TF_DetailGrid5::FormCreate(sender);
    FirstTabField = DBEdit1;
    F_BoletimAbateCertificadoII =
        std::make_unique<TF_BoletimAbateCertificadoII>(this, DS_CertificadoII);
    F_BoletimAbateCertificadoIV =
        std::make_unique<TF_BoletimAbateCertificadoIV>(this, DS_CertificadoIV);
    Q_BoletimAnterior.SQL.SetText(std::string(bulletin::source_queries::Q_BoletimAnterior));
    Q_Entradas.SQL.SetText(std::string(bulletin::source_queries::Q_Entradas));
}

void TF_BoletimAbateDetalhe::FormDestroy(QObject*) {
    F_BoletimAbateCertificadoII.reset();
    F_BoletimAbateCertificadoIV.reset();
}

void TF_BoletimAbateDetalhe::reopenCertificates(const ora::Value& bulletin) {
    for (db::TQuery* certificates : {&Q_CertificadoII, &Q_CertificadoIV}) {
        certificates->Close();
        certificates->ParamByName("BOLETIM_ABATE").SetValue(bulletin);
        certificates->Open();
    }
}

void TF_BoletimAbateDetalhe::reopenEntries(const SlaughterScope& scope) {
    Q_Entradas.Close();
    bindSlaughter(Q_Entradas, scope, "GRUPO_ESPECIE");
    Q_Entradas.Open();
}

void TF_BoletimAbateDetalhe::reopenPreviousBulletin(const SlaughterScope& scope) {
    Q_BoletimAnterior.Close();
    Q_BoletimAnterior.ParamByName("CODIGO_EMPRESA").SetValue(scope.company);
    Q_BoletimAnterior.ParamByName("NUMERO").SetAsFloat(scope.number.number() - 1);
    Q_BoletimAnterior.ParamByName("ANO").SetValue(scope.year);
    Q_BoletimAnterior.Open();
}

void TF_BoletimAbateDetalhe::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    QtdeAbatida = SubtotalEntradas = SubtotalSaidas = 0;
    const SlaughterScope scope = slaughterScopeOf(bulletins_);
    reopenCertificates(scope.bulletin);
    reopenEntries(scope);
    reopenPreviousBulletin(scope);
    double previousBalance = 0;
    if (scope.number.number() <= 1) {
        L_NumeroBoletimAnterior->setText("-");
    } else {
        L_NumeroBoletimAnterior->setText(count(number(Q_BoletimAnterior, "NUMERO")));
        previousBalance = number(Q_BoletimAnterior, "SALDO_PROXIMO_BOLETIM");
    }
    L_SaldoBoletimAnterior->setText(count(previousBalance));
    L_DesteEstado->setText(count(number(Q_Entradas, "QTDE_DENTRO")));
    L_OutraUF->setText(count(number(Q_Entradas, "QTDE_FORA")));
    L_SomaB->setText(count(number(Q_Entradas, "QTDE_TOTAL")));
    SubtotalEntradas = number(Q_Entradas, "QTDE_TOTAL") + previousBalance;
    L_SubtotalC->setText(count(SubtotalEntradas));
    reopenSlaughterSources(bulletins_, scope);
    QtdeAbatida =
        slaughtered(bulletins_.Q_MesmaUF, scope) + slaughtered(bulletins_.Q_OutrasUF, scope);
    L_Abates->setText(count(QtdeAbatida));
    DBEdit1Enter(this);
}

void TF_BoletimAbateDetalhe::DBEdit1Enter(QObject*) {
    db::TQuery& bulletin = bulletins_.MainTable;
    SubtotalSaidas = number(bulletin, "QTDE_SAIDA_EMPE") + QtdeAbatida +
                     number(bulletin, "QUANTIDADE_SAIDA1") + number(bulletin, "QUANTIDADE_SAIDA2");
    L_SomaD->setText(count(SubtotalSaidas));
    bulletin.FieldByName("SALDO_PROXIMO_BOLETIM").SetAsFloat(SubtotalEntradas - SubtotalSaidas);
}

void TF_BoletimAbateDetalhe::DBEdit3Enter(QObject* sender) {
    DBEdit1Enter(sender);
}

void TF_BoletimAbateDetalhe::DBEdit5Enter(QObject* sender) {
    DBEdit1Enter(sender);
}

void TF_BoletimAbateDetalhe::Q_CertificadoIIAfterOpen(db::TDataSet& dataSet) {
    dataSet.FieldByName("VALOR_CREDITO").DisplayFormat = "##,###,##0.00";
}

void TF_BoletimAbateDetalhe::Q_CertificadoIVAfterOpen(db::TDataSet& dataSet) {
    Q_CertificadoIIAfterOpen(dataSet);
}

void TF_BoletimAbateDetalhe::newCertificate(db::TDataSet& certificates, int tipo) {
    certificates.FieldByName("ID_BOLETIM_ABATE_CERTIFICADO")
        .SetAsFloat(newRowId(certificates, kSequenciaCertificado));
    certificates.FieldByName("ID_BOLETIM_ABATE")
        .SetValue(bulletins_.MainTable.FieldByName("ID_BOLETIM_ABATE").Value());
    certificates.FieldByName("TIPO").SetAsInteger(tipo);
}

void TF_BoletimAbateDetalhe::Q_CertificadoIIAfterInsert(db::TDataSet& dataSet) {
    newCertificate(dataSet, 1);
}

void TF_BoletimAbateDetalhe::Q_CertificadoIVAfterInsert(db::TDataSet& dataSet) {
    newCertificate(dataSet, 0);
}

void TF_BoletimAbateDetalhe::SpeedButton4Click(QObject*) {
    F_BoletimAbateCertificadoII->NovoRegistro(Q_CertificadoII);
}

void TF_BoletimAbateDetalhe::SpeedButton5Click(QObject*) {
    F_BoletimAbateCertificadoII->AlteraRegistro(Q_CertificadoII);
}

void TF_BoletimAbateDetalhe::SpeedButton6Click(QObject*) {
    F_BoletimAbateCertificadoII->ExcluiRegistro(Q_CertificadoII, true, 0);
}

void TF_BoletimAbateDetalhe::SpeedButton2Click(QObject*) {
    F_BoletimAbateCertificadoIV->NovoRegistro(Q_CertificadoIV);
}

void TF_BoletimAbateDetalhe::SpeedButton3Click(QObject*) {
    F_BoletimAbateCertificadoIV->AlteraRegistro(Q_CertificadoIV);
}

void TF_BoletimAbateDetalhe::SpeedButton7Click(QObject*) {
    F_BoletimAbateCertificadoIV->ExcluiRegistro(Q_CertificadoIV, true, 0);
}

void TF_BoletimAbateDetalhe::DBGrid1DblClick(QObject* sender) {
    SpeedButton5Click(sender);
}

void TF_BoletimAbateDetalhe::DBGrid2DblClick(QObject* sender) {
    SpeedButton3Click(sender);
}

TF_BoletimAbateDetalhe& bulletinDetailOf(TF_BoletimAbate& window) {
    auto* detail = dynamic_cast<TF_BoletimAbateDetalhe*>(window.F_BoletimAbateDetalhe.get());
    if (!detail)
        throw std::runtime_error("O diálogo de detalhes do boletim de abate não está disponível.");
    return *detail;
}
