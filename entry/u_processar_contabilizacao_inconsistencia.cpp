// The accounting-inconsistency window and its report.
#include "entry/u_processar_contabilizacao_inconsistencia.h"

#include <QVBoxLayout>

#include "platform/db/format.h"
#include "platform/report/output.h"
#include "session/module_format_settings.h"
#include "session/u_zelna.h"

namespace {

const char* const kInconsistencias =
    "select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
    "  from zelna_fis.inconsistencia_contabilizacao i\n"
    " order by i.data, i.especie";

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;       // in the grid, pixels
    double esquerda;   // in the report, mm
    double larguraMm;  // in the report
    report::Align alinhamento;
};

const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 76, 0, 14, report::Align::Right},
    {"DATA", "Data", 74, 16, 18, report::Align::Left},
    {"CHAVE", "Chave", 69, 36, 16, report::Align::Right},
    {"ESPECIE", "Espécie", 126, 54, 30, report::Align::Left},
    {"DOCUMENTO", "Documento", 146, 86, 30, report::Align::Left},
    {"DESCRICAO", "Descrição", 300, 118, 79.3, report::Align::Left},
};

report::Font arial(double size, bool bold = false, bool italic = false) {
    report::Font font;
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption("Inconsistências Contábeis");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560);
    B_Imprime = new ui::TSpeedButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
    ToolBar1->addButton(B_Imprime);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1 = new ui::TDBGrid(clientArea(), "cxGrid1");
    cxGrid1->setReadOnly(true);
    for (const Coluna& coluna : kColunas)
        cxGrid1->addColumn(coluna.campo, coluna.titulo, coluna.largura);
    cxGrid1->SetDataSource(&DS_Inconsistencia);
    cxGrid1Footer = new ui::TLabel(clientArea(), "cxGrid1Footer");
    layout->addWidget(cxGrid1);
    layout->addWidget(cxGrid1Footer);

    Q_Inconsistencia.DatabaseName = "Data_Base";
    Q_Inconsistencia.SQL.SetText(kInconsistencias);
    Q_Inconsistencia.AfterOpen = [this](db::TDataSet&) { showRowCount(); };
    Q_Inconsistencia.AfterClose = [this](db::TDataSet&) { showRowCount(); };
    buildReport();

    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    Relatorio.beforePrint = [this](report::Report& r) { RelatorioBeforePrint(r); };
    FormCreate(this);
    Q_Inconsistencia.Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject*) {
    sEmpresaContabil = QString::fromStdString(RazaoSocialEmpresa(EmpresaAtual()));
    const db::FormatSettings& settings = moduleFormatSettings();
    const QString inicio = QString::fromStdString(
        db::FormatDateTime(settings.ShortDateFormat, DataHoraServidor(), settings));
    sPeriodoContabil = inicio + " a " +
                       QString::fromStdString(db::FormatDateTime(settings.ShortDateFormat,
                                                                 DataHoraServidor(), settings));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    report::print(Relatorio.prepare());
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report& Sender) {
    Sender.element<report::Label>("pplbEmpresa").caption = sEmpresaContabil;
    Sender.element<report::Label>("pplbPeriodo").caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::showRowCount() {
    cxGrid1Footer->setCaption(
        Q_Inconsistencia.Active()
            ? QString::fromStdString(db::FormatFloat("Total:,0", Q_Inconsistencia.RecordCount(),
                                                     moduleFormatSettings()))
            : QString());
}

void TF_ProcessarContabilizacaoInconsistencia::buildReport() {
    Relatorio.page.margins = {6.35, 19.05, 6.35, 6.35};
    const double width = Relatorio.page.bandWidth();
    report::Section& body = Relatorio.body();

    report::Band& header = body.addBand(report::BandKind::PageHeader, "ppHeaderBand1", 25);
    auto& titulo = header.add<report::Label>("ppLabelTitulo", QRectF(0, 1, width, 7),
                                             "Relação Inconsistências Contabilização");
    titulo.font = arial(14, true);
    titulo.align = report::Align::Center;
    header.add<report::Line>("ppLine1", QRectF(0, 9.5, width, 1));
    header.add<report::Label>("ppLabelEmpresa", QRectF(0, 11, 16, 4), "Empresa:").font = arial(9);
    header.add<report::Label>("pplbEmpresa", QRectF(17, 11, 110, 4)).font = arial(9, false, true);
    header.add<report::Label>("ppLabelPeriodo", QRectF(130, 11, 15, 4), "Período:").font = arial(9);
    header.add<report::Label>("pplbPeriodo", QRectF(146, 11, width - 146, 4)).font =
        arial(9, false, true);
    header.add<report::Line>("ppLine2", QRectF(0, 16, width, 1));
    report::Band& detail = body.addBand(report::BandKind::Detail, "ppDetailBand1", 5);
    detail.source = &Q_Relatorio;
    for (const Coluna& coluna : kColunas) {
        auto& caption = header.add<report::Label>(
            QStringLiteral("ppLabel%1").arg(coluna.campo),
            QRectF(coluna.esquerda, 17.5, coluna.larguraMm, 4), coluna.titulo);
        caption.font = arial(8, true);
        caption.align = coluna.alinhamento;
        const QString campo =
            QString(coluna.campo) == "DESCRICAO" ? "DESCRICAO_ERRO" : coluna.campo;
        auto& value = detail.add<report::DataText>(
            QStringLiteral("ppDB%1").arg(campo), QRectF(coluna.esquerda, 0.5, coluna.larguraMm, 4),
            &Q_Relatorio, campo);
        value.font = arial(8);
        value.align = coluna.alinhamento;
        if (campo == "DESCRICAO_ERRO") {
            value.wordWrap = true;
            value.stretch = true;
        }
    }
    header.add<report::Line>("ppLine3", QRectF(0, 22.5, width, 1));

    report::Band& footer = body.addBand(report::BandKind::PageFooter, "ppFooterBand1", 8);
    footer.add<report::Line>("ppLine4", QRectF(0, 0, width, 1));
    footer
        .add<report::Label>("ppLabelRodape", QRectF(0, 1.5, 90, 4),
                            "Zelna - Sistemas Corporativos - RB")
        .font = arial(8);
    footer.add<report::Label>("ppLabelEmissao", QRectF(120, 1.5, 14, 4), "Emissão:").font =
        arial(8);
    footer
        .add<report::SystemData>("ppSystemDate", QRectF(134, 1.5, 22, 4),
                                 report::SystemDataKind::Date)
        .font = arial(8);
    footer.add<report::Label>("ppLabelPagina", QRectF(165, 1.5, 10, 4), "Pag.:").font = arial(8);
    footer
        .add<report::SystemData>("ppSystemPage", QRectF(175, 1.5, width - 175, 4),
                                 report::SystemDataKind::PageNumber)
        .font = arial(8);
}
