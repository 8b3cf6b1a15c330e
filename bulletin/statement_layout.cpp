// The design of the ICMS credit statement's layout.
#include "bulletin/statement_layout.h"

#include <QPainter>

#include "bulletin/layout_items.h"
#include "bulletin_figures/source_queries.h"

namespace {

using namespace bulletin_layout;

constexpr double kWidth = 354.8;  // the paper's width less the margins
constexpr double kHeaderHeight = 25.4;
constexpr double kSummaryHeight = 40.5;
// The rows' subreport and the total under it; the band grows with the rows.
constexpr double kDetailHeight = 14;
constexpr double kRowHeight = 4.2;
const char* const kAmount = "#,0.00;-#,0.00";

// A column of the statement: its place, its heads and the field its rows print.
struct Column {
    double x, w;
    const char* head;
    const char* field;
    unsigned style;
    const char* format;
};

// The proof of the ICMS paid to the other state, then the entry invoice, then the credit.
const Column kColumns[] = {
    {0, 14, "DIA/MÊS", "DATA_ICMS", kCenter, ""},
    {14, 13, "ESPÉ-\nCIE", "ESPECIE_ICMS", kCenter, ""},
    {27, 11, "SÉRIE", "SERIE_ICMS", kCenter, ""},
    {38, 40, "NÚMERO", "DOCUMENTO_ICMS", kRight | kWrap, ""},
    {78, 42, "MUNICÍPIO", "CIDADE_ICMS", kPlain, ""},
    {120, 10, "UF", "UF", kCenter, ""},
    {130, 30, "BASE DE\nCÁLCULO - R$", "BASE_CALCULO", kRight, kAmount},
    {160, 12, "ALIQ.\n%", "ALIQUOTA_ICMS", kRight, "0 %"},
    {172, 30, "ICMS PAGO - R$", "ICMS_PAGO", kRight, kAmount},
    {202, 22, "NÚMERO", "NUMERO_NFE", kRight, ""},
    {224, 12, "SÉRIE", "SERIE", kCenter, ""},
    {236, 34, "VALOR DA \nOPERAÇÃO - R$", "VALOR_OPERACAO", kRight, kAmount},
    {270, 34, "ICMS INCIDENTE - R$", "ICMS_INCIDENTE", kRight, kAmount},
    {304, kWidth - 304, "CRÉDITO A UTILIZAR\nNA CONTA GRÁFICA\nR$", "CONTA_GRAFICA", kRight,
     kAmount},
};

// Heads of the columns that carry a letter of the form's sums (A, B and C).
const char* letterOf(const Column& column) {
    const QString field = column.field;
    if (field == "ICMS_PAGO")
        return " A ";
    if (field == "ICMS_INCIDENTE")
        return " B ";
    if (field == "CONTA_GRAFICA")
        return " C ";
    return nullptr;
}

// The state's coat of arms stands in as a plain emblem.
QImage emblem() {
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(10, 10, 140, 140);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawEllipse(35, 35, 90, 90);
    QFont font("Liberation Sans");
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 160, 160), Qt::AlignCenter, "SP");
    return image;
}

void buildHeader(report::Band& band, report::RowSource* record) {
    ItemWriter items(band);
    items.label({0, 0, 10, 5}, "ANO", 9, kBold);
    items.data({10, 0, 20, 5}, record, "ANO", 9, kBold);
    const double groupTop = 6, headTop = 11.5, bottom = kHeaderHeight;
    items.label({0, groupTop, 202, headTop - groupTop},
                "COMPROVANTE DO ICMS PAGO A OUTRA UNIDADE DA FEDERAÇÃO", 7,
                kBold | kCenter | kFramed);
    items.label({202, groupTop, 102, headTop - groupTop}, "NOTA FISCAL DE ENTRADA ", 7,
                kBold | kCenter | kFramed);
    for (const Column& column : kColumns) {
        const bool credit = QString(column.field) == "CONTA_GRAFICA";
        const double top = credit ? groupTop : headTop;
        items.frame({column.x, top, column.w, bottom - top});
        const char* letter = letterOf(column);
        double textTop = top + 1;
        if (letter) {
            items.label({column.x, textTop, column.w, 4}, letter, 8, kBold | kCenter);
            textTop += 4;
        }
        items.memo({column.x + 0.5, textTop, column.w - 1, bottom - textTop - 0.5},
                   QString(column.head).split(u'\n'), 7, kBold | kCenter);
    }
}

void buildDetail(report::Band& band, report::RowSource* rows, report::RowSource* record) {
    ItemWriter items(band);
    auto& sub = band.add<report::SubReport>("ppSubReportDemonstrativo", QRectF(0, 0, kWidth, 5));
    report::Band& row =
        sub.section().addBand(report::BandKind::Detail, "ppDetailBandLinha", kRowHeight);
    row.source = rows;
    ItemWriter cells(row);
    constexpr double kCellTop = 0.4, kCellBottom = kRowHeight - 0.4;
    for (const Column& column : kColumns) {
        cells.data({column.x + 0.5, kCellTop, column.w - 1, kCellBottom - kCellTop}, rows,
                   column.field, 8, column.style, column.format);
    }
    // The row's rule, drawn across the middle of a box that starts where the cells end: a
    // document text that wraps pushes it down below its last line.
    cells.frame({0, kCellBottom, kWidth, 2 * (kRowHeight - kCellBottom)},
                report::ShapeKind::HorizontalLine);
    items.label({202, 7, 102, 5}, "TOTAL OU TRANSPORTE", 9, kBold | kRight);
    items.data({304.5, 7, kWidth - 305, 5}, record, "TOTAL_CONTA_GRAFICA", 9, kBold | kRight,
               kAmount);
    items.frame({304, 6, kWidth - 304, 7});
}

void buildSummary(report::Band& band, report::RowSource* record) {
    ItemWriter items(band);
    const double h = kSummaryHeight - 1;
    items.frame({0, 1, 70, h});
    items.label({0, 4, 70, 5}, "ANEXO AO BOLETIM DE ABATE", 9, kBold | kCenter);
    items.label({4, 14, 18, 5}, "NÚMERO", 8);
    items.variable("ppVariable208", {22, 14, 22, 5}, 9).align = report::Align::Left;
    items.label({4, 22, 18, 5}, "DE", 8);
    items.variable("ppVariable209", {22, 22, 30, 5}, 9).align = report::Align::Left;

    items.frame({70, 1, 110, h});
    auto& picture = band.add<report::Image>("ppImageBrasao", QRectF(73, 5, 22, 22));
    picture.picture = emblem();
    items.label({97, 5, 83, 5}, "GOVERNO DO ESTADO DE SÃO PAULO", 9, kBold | kCenter);
    items.label({97, 11, 83, 5}, "SECRETARIA DE ESTADO DOS NEGÓCIOS DA FAZENDA", 7, kCenter);
    items.memo({97, 20, 83, 12}, {"DEMONSTRATIVO DE", "CRÉDITO DO ICMS - GADO"}, 11,
               kBold | kCenter);

    items.frame({180, 1, 120, h});
    items.label({182, 2, 116, 4}, "CONTRIBUINTE EMITENTE", 8, kBold);
    struct Line {
        const char* caption;
        const char* field;
        const char* format;
        double x, y, w;
    };
    const Line lines[] = {
        {"NOME", "RAZAO_SOCIAL", "", 182, 8, 116},
        {"ENDEREÇO", "ENDERECO", "", 182, 14, 116},
        {"MUNICÍPIO", "CIDADE", "", 182, 20, 116},
        {"CNAE", "CNAE", "", 182, 26, 40},
        {"CNPJ", "CGC", "00.000.000/0000-00;0;", 222, 26, 76},
        {"INSCRIÇÃO ESTADUAL", "INSCRICAO_ESTADUAL", "", 182, 32, 116},
    };
    for (const Line& line : lines) {
        const double captionWidth = static_cast<double>(QString(line.caption).size()) * 1.6 + 2;
        items.label({line.x, line.y, captionWidth, 5}, line.caption, 7);
        items.data({line.x + captionWidth, line.y, line.w - captionWidth, 5}, record, line.field, 9,
                   kBold, line.format);
    }

    items.frame({300, 1, kWidth - 300, 20});
    items.memo({301, 2, kWidth - 302, 8}, {"DATA, NOME E ASSINATURA", "DO RESPONSÁVEL"}, 7,
               kCenter);
    items.variable("ppVariable10", {301, 14, kWidth - 302, 5}, 9).align = report::Align::Center;
    items.frame({300, 21, kWidth - 300, h - 20});
    items.label({301, 22, kWidth - 302, 5}, "VISTO DO POSTO FISCAL", 7, kCenter);
}

}  // namespace

StatementLayout::StatementLayout() {
    Q_For_DemonstrativoCreditoICMS.DatabaseName = "Data_Base";
    Q_For_DemonstrativoCreditoICMS.SQL.SetText(
        std::string(bulletin::source_queries::Q_For_DemonstrativoCreditoICMS));

    ppReport2.page.paper = report::paper::kOficio;
    ppReport2.page.orientation = report::Orientation::Landscape;
    ppReport2.page.margins = {13, 6.35, 0.4, 0.4};
    report::Section& body = ppReport2.body();
    buildHeader(body.addBand(report::BandKind::PageHeader, "ppHeaderBand4", kHeaderHeight),
                &statementRecord);
    buildDetail(body.addBand(report::BandKind::Detail, "ppDetailBand5", kDetailHeight),
                &ppBDE_DemonstrativoCreditoICMS, &statementRecord);
    report::Band& summary =
        body.addBand(report::BandKind::Summary, "ppSummaryBand4", kSummaryHeight);
    buildSummary(summary, &statementRecord);
    summary.beforePrint = [this](report::Band& band, bool& print) {
        ppSummaryBand4BeforePrint(band, print);
    };
}

void StatementLayout::open(const ora::Value& bulletin) {
    Q_For_DemonstrativoCreditoICMS.Close();
    Q_For_DemonstrativoCreditoICMS.ParamByName("ID_BOLETIM_ABATE").SetValue(bulletin);
    Q_For_DemonstrativoCreditoICMS.Open();
}

void StatementLayout::ppSummaryBand4BeforePrint(report::Band& band, bool&) {
    auto set = [&band](const char* name, const QString& text) {
        dynamic_cast<report::Variable&>(*band.find(name)).value = text;
    };
    set("ppVariable208", numeroAno);
    set("ppVariable209", data);
    set("ppVariable10", data);
}
