// ppReport3, the simplified bulletin: the company block in the header band, sections I and III
// without credit columns in the detail band (whose event computes the movement), and the
// movement section with the closing block in the summary band.
#include "bulletin/bulletin_layouts.h"
#include "bulletin/layout_sections.h"

using namespace bulletin_layout;

const MovementVariables kSimplifiedLayoutMovement = {
    "ppVariable29", "ppVariable30", "ppVariable31", "ppVariable32", "ppVariable33", "ppVariable34",
    "ppVariable35", "ppVariable38", "ppVariable39", "ppVariable36", "ppVariable37"};

namespace {

constexpr double W = kBandWidth;

void buildHeader(report::Band& band, report::RowSource* company) {
    ItemWriter items(band);
    items.label({0, 0, 60, 5.5}, "CONTRIBUINTE ", 10, kBold);
    items.label({95, 0, 58, 5.5}, "BOLETIM DE ABATE N.º", 10, kBold | kRight);
    items.data({155, 0, W - 155, 5.5}, company, "NUMERO_ANO", 10, kBold);

    items.frame({0, 6, W, 21});
    items.horizontalRule(0, 13, W);
    items.horizontalRule(0, 20, W);
    // Caption and value on one line of the ruled box.
    struct Field {
        const char* caption;
        double x, y, captionWidth;
        const char* field;
        double width;
    };
    const Field fields[] = {
        {"Titular", 2, 7, 14, "RAZAO_EMPRESA", 108},
        {"IE", 128, 7, 8, "INSCRICAO_ESTADUAL", 50},
        {"Endereço", 2, 14, 14, "ENDERECO", 108},
        {"CNPJ", 128, 14, 8, "CGC", 50},
        {"Município", 2, 21, 14, "CIDADE", 78},
        {"UF", 98, 21, 6, "UF", 12},
        {"CNAE", 128, 21, 8, "CNAE", 50},
    };
    for (const Field& f : fields) {
        items.label({f.x, f.y + 1.6, f.captionWidth, 3.5}, f.caption, 7);
        items.data({f.x + f.captionWidth, f.y + 1.2, f.width, 4.5}, company, f.field, 9);
    }

    items.label({0, 28.7, 50, 4.5}, "GADO ABATIDO - ESPÉCIE", 8, kBold);
    items.data({50, 28.6, W - 50, 4.5}, company, "DESCRICAO_GRUPO_ESPECIE", 9);

    items.label({0, 34.7, 14, 4.5}, "ABATE", 8, kBold);
    items.label({14, 34.7, 14, 4.5}, "LOCAL:", 8);
    items.checkBox("myCheckBox3", {30, 35, 3.4, 3.4});
    items.label({35, 34.7, 18, 4.5}, "Próprio", 8);
    items.checkBox("myCheckBox4", {56, 35, 3.4, 3.4});
    items.label({61, 34.7, 25, 4.5}, "de Terceiro", 8);
    items.label({130, 34.7, 10, 4.5}, "Data", 8);
    items.data({141, 34.6, 40, 4.5}, company, "DATA", 9);

    items.label({0, 41.2, 48, 4.5}, "PAUTA FISCAL - PORT. CAT Nº", 8);
    items.data({48, 41.1, 14, 4.5}, company, "PORTARIA_CAT", 9, kRight);
    items.label({62.6, 41.1, 2, 4.5}, "/", 9);
    items.data({65, 41.1, 15, 4.5}, company, "ANO_PORTARIA_CAT", 9);
    items.label({110, 41.2, 35, 4.5}, "ALÍQUOTA APLICÁVEL", 8);
    items.label({170, 41.2, 5, 4.5}, "%", 8);
}

std::vector<SectionColumn> sectionColumns(const QString& valueHead, const QString& headsSum,
                                          const QString& valueSum, const QString& weightSum) {
    const QString heads = "#,0;-#,0", amounts = "#,0.00;-#,0.00";
    QStringList valueHeads = {valueHead};
    if (valueHead == "Valor Tributado")
        valueHeads << "(Base Calculo)";
    return {
        {{"Discriminação ", "do ", "Gado"}, 0, 40, "DESCRICAO_ESPECIE_GADO", {}, {}, {}},
        {{"Quantidade", "de", "Cabeças"},
         40,
         30,
         "QUANTIDADE",
         heads,
         "TOTAL_QUANTIDADE",
         headsSum},
        {{"Valor Unitário", "ou", "Pauta Fiscal"}, 70, 38, "VALOR_UNITARIO", amounts, {}, {}},
        {valueHeads, 108, 40, "VALOR_TOTAL", amounts, "TOTAL_VALOR_TOTAL", valueSum},
        {{"Peso das Peças", "Inteiras (carne e ossos)", "KG"},
         148,
         W - 148,
         "PESO",
         amounts,
         "TOTAL_PESO",
         weightSum},
    };
}

void buildDetail(report::Band& band, const LayoutSources& sources) {
    ItemWriter items(band);
    items.label({0, 0, W, 4.5},
                "GADO RECEBIDO DE ESTABELECIMENTO SITUADO NESTE ESTADO - DADOS DO ABATE", 8,
                kBold | kCenter | kFramed);
    addSectionTable(items, {4.5, "ppSubReport4", sources.companyRows, sources.company, 18, true,
                            sectionColumns("Valor Tributado", "#,0;-#,0", "#,0.00;-#,0.00",
                                           "#,0.00;(#,0.00)")});
    items.label({0, 96.5, W, 4.5},
                "GADO RECEBIDO DIRETAMENTE DE OUTRA UNID. DA FEDERAÇÃO - DADOS DO ABATE", 8,
                kBold | kCenter | kFramed);
    addSectionTable(
        items, {101, "ppSubReport5", sources.otherStatesRows, sources.otherStates, 17, false,
                sectionColumns("Valor Total", "#,0;-#,0", "#,0.00;-#,0.00", "#,0.00;-#,0.00")});
}

void buildSummary(report::Band& band, report::RowSource* company) {
    ItemWriter items(band);
    const double bottom = addMovementSection(
        items, company, "DEMONSTRATIVO DA MOVIMENTAÇÃO DO GADO", kSimplifiedLayoutMovement, 0, 5.2);
    addClosing(items, company, bottom + 2, 6);
}

}  // namespace

void buildSimplifiedLayout(report::Report& layout, const LayoutSources& sources) {
    setBulletinPage(layout);
    report::Section& body = layout.body();
    buildHeader(body.addBand(report::BandKind::PageHeader, "ppHeaderBand2", 48.7), sources.company);
    buildDetail(body.addBand(report::BandKind::Detail, "ppDetailBand7", 188.4), sources);
    buildSummary(body.addBand(report::BandKind::Summary, "ppSummaryBand2", 99.2), sources.company);
}
