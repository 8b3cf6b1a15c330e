// ppReport1, the full bulletin: the company block and section I in the header band, sections I
// to IV in the detail band, and in the summary band a subreport whose title band holds the
// movement section V, the mechanical counters VI and the closing block, and whose detail band
// holds the tax post's endorsement. Certificates, counters and the ICMS grid are filled in by
// hand: the layout prints their boxes only.
#include <QPainter>

#include "bulletin/bulletin_layouts.h"
#include "bulletin/layout_sections.h"
#include "platform/report/section.h"

using namespace bulletin_layout;

const MovementVariables kFullLayoutMovement = {
    "ppVariable1", "ppVariable2",  "ppVariable3",  "ppVariable4", "ppVariable5", "ppVariable6",
    "ppVariable7", "ppVariable11", "ppVariable12", "ppVariable8", "ppVariable9"};

namespace {

constexpr double W = kBandWidth;

// The fixed picture of the detail band's left margin: a band with the bulletin's name.
QImage marginPicture() {
    QImage picture(48, 512, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(QRect(10, 0, 28, 512), QColor(0xe6, 0xe6, 0xe6));
    painter.setPen(QColor(0x70, 0x70, 0x70));
    QFont font(report::installedFamily("Arial"));
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.translate(24, 256);
    painter.rotate(-90);
    painter.drawText(QRect(-256, -12, 512, 24), Qt::AlignCenter, "BOLETIM DE ABATE");
    return picture;
}

void buildHeader(report::Band& band, report::RowSource* company) {
    ItemWriter items(band);
    items.roundedFrame({0, 0, 140, 11});
    items.label({0, 2.2, 140, 7}, "BOLETIM DE ABATE", 16, kBold | kCenter);
    items.roundedFrame({143, 0, W - 143, 11});
    items.label({146, 3, 10, 5}, "N.º", 10);
    items.data({156, 3, W - 158, 5}, company, "NUMERO_ANO", 10);

    items.roundedFrame({0, 13, W, 33});
    items.label({2, 14, 100, 4.5}, "ESTABELECIMENTO EMITENTE", 9, kBold);
    for (double y : {19.0, 28.0, 37.0})
        items.horizontalRule(0, y, W);
    items.verticalRule(60, 28, 18);
    items.verticalRule(130, 37, 9);
    items.verticalRule(145, 37, 9);
    items.label({2, 19.5, 40, 3}, "Titular", 6);
    items.data({2, 23, W - 4, 4.5}, company, "RAZAO_EMPRESA", 9);
    items.label({2, 28.5, 50, 3}, "Inscrição Estadual", 6);
    items.data({2, 32, 56, 4.5}, company, "INSCRICAO_ESTADUAL", 9);
    items.label({62, 28.5, 50, 3}, "Endereço", 6);
    items.data({62, 32, W - 64, 4.5}, company, "ENDERECO", 9);
    items.label({2, 37.5, 50, 3}, "Inscrição no CNPJ", 6);
    items.data({2, 41, 56, 4.5}, company, "CGC", 9);
    items.label({62, 37.5, 50, 3}, "Município", 6);
    items.data({62, 41, 66, 4.5}, company, "CIDADE", 9);
    items.label({132, 37.5, 10, 3}, "UF", 6);
    items.data({132, 41, 12, 4.5}, company, "UF", 9);
    items.label({147, 37.5, 30, 3}, "CNAE", 6);
    items.data({147, 41, W - 149, 4.5}, company, "CNAE", 9);

    items.frame({0, 48, W, 7});
    items.label({2, 49.3, 50, 4.5}, "GADO ABATIDO - ESPÉCIE", 8, kBold);
    items.data({54, 49.2, W - 56, 4.5}, company, "DESCRICAO_GRUPO_ESPECIE", 9);

    items.frame({0, 57, W, 7});
    items.label({2, 58.3, 14, 4.5}, "ABATE", 8, kBold);
    items.label({17, 58.3, 14, 4.5}, "LOCAL:", 8);
    items.checkBox("myCheckBox1", {32, 58.6, 3.4, 3.4});
    items.label({37, 58.3, 18, 4.5}, "Próprio", 8);
    items.checkBox("myCheckBox2", {58, 58.6, 3.4, 3.4});
    items.label({63, 58.3, 25, 4.5}, "de Terceiro", 8);
    items.label({130, 58.3, 10, 4.5}, "Data", 8);
    items.data({141, 58.2, 40, 4.5}, company, "DATA", 9);

    items.label({0, 65.5, W, 4.5}, "I - GADO RECEBIDO DE ESTABELECIMENTO SITUADO NESTE ESTADO", 9,
                kBold);
    items.frame({0, 71, 105, 19});
    items.horizontalRule(0, 80.5, 105);
    items.label({2, 73.5, 50, 4.5}, "PAUTA FISCAL - PORT. CAT Nº", 8);
    items.data({52, 73.4, 15, 4.5}, company, "PORTARIA_CAT", 9, kRight);
    items.label({67.6, 73.4, 2, 4.5}, "/", 9);
    items.data({70, 73.4, 15, 4.5}, company, "ANO_PORTARIA_CAT", 9);
    items.label({2, 83, 50, 4.5}, "ALÍQUOTA APLICÁVEL", 8);

    // The ICMS grid, filled in by hand.
    constexpr double kGrid = 107, kColumn = (W - kGrid) / 3;
    items.frame({kGrid, 71, W - kGrid, 19});
    items.label({kGrid, 71.4, W - kGrid, 3.5}, "ICMS", 7, kBold | kCenter);
    items.horizontalRule(kGrid, 75, W - kGrid);
    const char* const heads[] = {"Devido", "Crédito Utilizado", "A Recolher"};
    for (int i = 0; i < 3; ++i) {
        items.label({kGrid + i * kColumn, 75.4, kColumn, 3.5}, heads[i], 6, kCenter);
        if (i > 0)
            items.verticalRule(kGrid + i * kColumn, 75, 9);
    }
    items.horizontalRule(kGrid, 79, W - kGrid);
    items.horizontalRule(kGrid, 84, W - kGrid);
    items.label({kGrid + 1, 84.5, 22, 3.5}, "RECOLHIMENTO", 6, kBold);
    items.label({kGrid + 24, 84.5, 16, 3.5}, "Prazo até", 6);
    items.label({kGrid + 42, 84.5, 18, 3.5}, "Efetuado em", 6);
    items.label({kGrid + 66, 84.5, 8, 3.5}, "GR", 6);
}

std::vector<SectionColumn> sectionColumns(const QString& weightSumFormat) {
    const QString heads = "#,0;-#,0", amounts = "#,0.00;-#,0.00";
    return {
        {{"Discrimina-", "ção do ", "Gado"}, 0, 28, "DESCRICAO_ESPECIE_GADO", {}, {}, {}},
        {{"Quantidade", "de", "Cabeças"}, 28, 18, "QUANTIDADE", heads, "TOTAL_QUANTIDADE", heads},
        {{"Valor Unitário", "ou", "Pauta Fiscal"}, 46, 24, "VALOR_UNITARIO", amounts, {}, {}},
        {{"Valor Tributado", "(Base Calculo)"},
         70,
         28,
         "VALOR_TOTAL",
         amounts,
         "TOTAL_VALOR_TOTAL",
         amounts},
        {{"Peso das Peças", "Inteiras (carne e ossos)", "KG"},
         98,
         34,
         "PESO",
         amounts,
         "TOTAL_PESO",
         weightSumFormat},
        {{"CERT. Nº"}, 132, 24, {}, {}, {}, {}},
        {{"VALOR DO CRÉDITO"},
         156,
         W - 156,
         "VALOR_CREDITO",
         amounts,
         "TOTAL_VALOR_CREDITO",
         amounts},
    };
}

void buildDetail(report::Band& band, const LayoutSources& sources) {
    ItemWriter items(band);
    items.label({0, 0, 132, 4.5}, "DADOS DO ABATE", 8, kBold | kCenter | kFramed);
    items.label({132, 0, W - 132, 4.5}, "II - CRÉDITO UTILIZADO", 8, kBold | kCenter | kFramed);
    addSectionTable(items, {4.5, "ppSubReport1", sources.companyRows, sources.company, 20, false,
                            sectionColumns("#,0.00;(#,0.00)")});

    items.label({0, 106, 132, 4.5}, "III - GADO RECEBIDO DIRETAMENTE DE OUTRA UNID. DA FEDERAÇÃO",
                7.5, kBold | kCenter | kFramed);
    items.label({132, 106, W - 132, 4.5}, "IV - CRÉDITO A UTILIZAR NA CONTA GRÁFICA", 6.5,
                kBold | kCenter | kFramed);
    addSectionTable(items, {110.5, "ppSubReport2", sources.otherStatesRows, sources.otherStates, 20,
                            false, sectionColumns("#,0.00;-#,0.00")});

    auto& picture = band.add<report::Image>("ppImage1", QRectF(-14, 4.5, 12, 200));
    picture.picture = marginPicture();
}

void buildMovementAndClosing(report::Band& band, report::RowSource* company) {
    ItemWriter items(band);
    const double counters =
        addMovementSection(items, company, "V - DEMONSTRATIVO DA MOVIMENTAÇÃO DO GADO",
                           kFullLayoutMovement, 3, 6.5) +
        5;

    // The mechanical counters, filled in by hand.
    items.label({0, counters, W, 6}, "VI - CONTROLADORES MECÂNICOS", 9, kBold | kCenter | kFramed);
    struct Column {
        const char* head;
        double x, width;
    };
    const Column columns[] = {{"DADOS", 0, 27},
                              {"Número do Aparelho", 27, 35},
                              {"Leitura após as passagens deste abate", 62, 45},
                              {"Leitura anterior", 107, 35},
                              {"Passagens relativas a este abate", 142, W - 142}};
    for (const Column& column : columns)
        items.memo({column.x, counters + 6, column.width, 10}, {column.head}, 7, kCenter | kFramed);
    const double rowsTop = counters + 16;
    const char* const rows[] = {"SF", "1 CARCAÇA", "1/2 CARCAÇA"};
    for (int i = 0; i < 3; ++i) {
        const double y = rowsTop + 7 * i;
        items.label({1, y + 1.8, 25, 4}, rows[i], 7, kBold);
        items.horizontalRule(0, y + 7, W);
    }
    for (const Column& column : columns)
        items.verticalRule(column.x, rowsTop, 21);
    items.verticalRule(W, rowsTop, 21);

    addClosing(items, company, rowsTop + 28, 30);
}

void buildEndorsement(report::Band& band) {
    ItemWriter items(band);
    items.frame({0, 2, W, 50});
    items.label({0, 3, W, 5}, "VISTO DO POSTO FISCAL", 9, kBold | kCenter);
    items.horizontalRule(0, 9, W);
    items.verticalRule(W / 2, 9, 43);
    items.label({3, 11, 10, 5}, "1º", 9);
    items.label({W / 2 + 3, 11, 10, 5}, "2º", 9);
}

}  // namespace

void buildFullLayout(report::Report& layout, const LayoutSources& sources) {
    setBulletinPage(layout);
    report::Section& body = layout.body();
    buildHeader(body.addBand(report::BandKind::PageHeader, "ppHeaderBand1", 90.2), sources.company);
    buildDetail(body.addBand(report::BandKind::Detail, "ppDetailBand1", 213.3), sources);

    report::Band& summary = body.addBand(report::BandKind::Summary, "ppSummaryBand1", 1);
    summary.keepTogether = true;
    auto& sub = summary.add<report::SubReport>("ppSubReport3", QRectF(0, 0, W, 1));
    buildMovementAndClosing(sub.section().addBand(report::BandKind::Title, "ppTitleBand2", 243.7),
                            sources.company);
    buildEndorsement(sub.section().addBand(report::BandKind::Detail, "ppDetailBand5", 55.8));
}
