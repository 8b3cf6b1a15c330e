// The sample layout of the report tests.
#include "tests/platform/report/sample_layout.h"

#include <QPainter>

namespace report_test {

using namespace report;

QString sampleObservation(int paragraphs) {
    QStringList text;
    for (int i = 1; i <= paragraphs; ++i)
        text << QStringLiteral(
                    "Parágrafo %1 da observação: o gado foi recebido, conferido e "
                    "abatido conforme a guia de trânsito animal número %2.")
                    .arg(i)
                    .arg(1000 + i);
    return text.join(u'\n');
}

SampleLayout makeSampleLayout(int speciesRows, int memoParagraphs) {
    SampleLayout sample;
    sample.report = std::make_unique<Report>(QStringLiteral("Boletim de exemplo"));
    Report& r = *sample.report;
    r.page.paper = paper::kA4;
    r.page.margins = {10, 10, 15, 13};
    r.clock = [] { return QDateTime(QDate(2026, 12, 15), QTime(8, 30, 0)); };
    const double width = r.page.bandWidth();

    sample.species = std::make_unique<TableRows>(
        QStringList{"DESCRICAO_ESPECIE_GADO", "QUANTIDADE", "VALOR_TOTAL", "PESO"});
    double quantity = 0;
    double value = 0;
    for (int i = 1; i <= speciesRows; ++i) {
        sample.species->addRow({QStringLiteral("Espécie %1").arg(i, 2, 10, QChar(u'0')), i * 10,
                                i * 1234.5, i * -2.25});
        quantity += i * 10;
        value += i * 1234.5;
    }

    Band& header = r.body().addBand(BandKind::PageHeader, "Cabecalho", kHeaderHeight);
    auto& title = header.add<Label>("L_Titulo", QRectF(0, 2, width, 8), "BOLETIM DE ABATE");
    title.font.pointSize = 16;
    title.font.bold = true;
    title.align = Align::Center;
    header.add<Shape>("S_Linha", QRectF(0, 12, width, 2), ShapeKind::HorizontalLine);

    Band& footer = r.body().addBand(BandKind::PageFooter, "Rodape", kFooterHeight);
    footer.add<Label>("L_Emissao", QRectF(0, 2, 20, 5), "Emissão:");
    footer.add<SystemData>("SD_Data", QRectF(20, 2, 50, 5), SystemDataKind::DateTime);
    footer.add<Label>("L_Pagina", QRectF(width - 40, 2, 20, 5), "Página:");
    auto& number = footer.add<SystemData>("SD_Pagina", QRectF(width - 20, 2, 20, 5),
                                          SystemDataKind::PageNumber);
    number.align = Align::Right;

    Band& detail = r.body().addBand(BandKind::Detail, "Detalhe", 60);
    auto& heading = detail.add<Label>("L_Dados", QRectF(0, 0, width, 6), "I - DADOS DO ABATE");
    heading.font.bold = true;
    heading.background = QColor(Qt::lightGray);
    auto& sub = detail.add<SubReport>("SR_Especies", QRectF(0, 8, width, 10));
    Band& row = sub.section().addBand(BandKind::Detail, "LinhaEspecie", kRowHeight);
    row.source = sample.species.get();
    const auto addColumn = [&](const char* name, const char* field, double left, double columnWidth,
                               const char* format) {
        auto& text =
            row.add<DataText>(name, QRectF(left, 1, columnWidth, 4), sample.species.get(), field);
        text.font.pointSize = 7;
        text.displayFormat = format;
        text.align = *format ? Align::Right : Align::Left;
        return &text;
    };
    addColumn("DT_Especie", "DESCRICAO_ESPECIE_GADO", 0, 50, "");
    addColumn("DT_Quantidade", "QUANTIDADE", 55, 30, "#,0;-#,0");
    addColumn("DT_Valor", "VALOR_TOTAL", 90, 40, "#,0.00;-#,0.00");
    addColumn("DT_Peso", "PESO", 135, 40, "#,0.00;(#,0.00)");
    row.add<Line>("LN_Linha", QRectF(0, 0, width, kRowHeight), LineSide::Bottom).pen.width = 0.1;
    Band& sums = sub.section().addBand(BandKind::Summary, "Somas", 7);
    auto& somas = sums.add<Label>("L_Somas", QRectF(0, 1, 40, 5), "SOMAS");
    somas.font.bold = true;
    auto& total = sums.add<Variable>("V_TotalQuantidade", QRectF(55, 1, 30, 5));
    total.displayFormat = "#,0;-#,0";
    total.align = Align::Right;
    total.value = quantity;
    auto& totalValue = sums.add<Variable>("V_TotalValor", QRectF(90, 1, 40, 5));
    totalValue.displayFormat = "#,0.00;-#,0.00";
    totalValue.align = Align::Right;
    totalValue.value = value;

    detail.add<Label>("L_Obs", QRectF(0, 22, 15, 5), "OBS.:");
    auto& memo = detail.add<Memo>("M_Observacao", QRectF(15, 22, width - 15, 10));
    memo.lines = sampleObservation(memoParagraphs).split(u'\n');
    memo.stretch = true;
    memo.align = Align::Justify;
    memo.font.pointSize = 9;
    detail.add<Label>("L_Declaracao", QRectF(0, 40, width, 5),
                      "Declaramos, sob as penas da lei, que os dados do presente boletim são "
                      "expressão da verdade.");

    Band& summary = r.body().addBand(BandKind::Summary, "Resumo", 40);
    summary.add<Shape>("S_Caixa", QRectF(0, 0, width, 38), ShapeKind::RoundedRectangle);
    summary.add<Label>("L_Visto", QRectF(5, 3, 80, 6), "VISTO DO POSTO FISCAL");
    auto& own = summary.add<CheckBox>("CB_Proprio", QRectF(5, 12, 4, 4));
    own.checked = true;
    summary.add<Label>("L_Proprio", QRectF(11, 12, 30, 5), "Próprio");
    summary.add<CheckBox>("CB_Terceiro", QRectF(45, 12, 4, 4));
    summary.add<Label>("L_Terceiro", QRectF(51, 12, 30, 5), "de Terceiro");
    QImage stamp(120, 60, QImage::Format_RGB32);
    stamp.fill(QColor(30, 90, 160));
    {
        QPainter painter(&stamp);
        painter.fillRect(10, 10, 100, 40, Qt::white);
    }
    auto& picture = summary.add<Image>("IMG_Carimbo", QRectF(120, 5, 40, 20));
    picture.picture = stamp;
    return sample;
}

}  // namespace report_test
