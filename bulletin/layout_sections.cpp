// The section tables, the movement section and the closing block of the bulletin's layouts.
#include "bulletin/layout_sections.h"

#include "platform/report/section.h"

namespace bulletin_layout {

namespace {

constexpr double kHeadHeight = 11;
constexpr double kRowHeight = 4.2;
constexpr double kSumsHeight = 4.5;

// Rules between the columns, and at both ends, over a strip of the table.
void columnRules(ItemWriter& items, const std::vector<SectionColumn>& columns, double top,
                 double height) {
    for (const SectionColumn& column : columns)
        items.verticalRule(column.x, top, height);
    const SectionColumn& last = columns.back();
    items.verticalRule(last.x + last.width, top, height);
}

}  // namespace

void setBulletinPage(report::Report& layout) {
    layout.page.paper = report::paper::kOficio;
    layout.page.orientation = report::Orientation::Portrait;
    layout.page.margins = {12, 0.8, 15, 13};
}

double addSectionTable(ItemWriter& items, const SectionTable& table) {
    for (const SectionColumn& column : table.columns)
        items.memo({column.x, table.top, column.width, kHeadHeight}, column.heads, 7,
                   kCenter | kFramed);

    // The ruled lines of the form; rows beyond them push what lies below down.
    const double rowsTop = table.top + kHeadHeight;
    const double rowsHeight = kRowHeight * table.lines;
    columnRules(items, table.columns, rowsTop, rowsHeight);
    for (int line = 1; line <= table.lines; ++line)
        items.horizontalRule(0, rowsTop + kRowHeight * line, kBandWidth);
    auto& sub = items.band().add<report::SubReport>(table.subReport,
                                                    QRectF(0, rowsTop, kBandWidth, rowsHeight));
    sub.keepTogether = table.keepTogether;
    report::Band& line =
        sub.section().addBand(report::BandKind::Detail, table.subReport + "Detail", kRowHeight);
    line.source = table.rows;
    ItemWriter lineItems(line);
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const SectionColumn& column = table.columns[i];
        if (column.field.isEmpty())
            continue;
        const Box at{column.x + 1, 0.4, column.width - 2, kRowHeight - 0.6};
        if (i == 0)
            lineItems.data(at, table.rows, column.field, 6);
        else
            lineItems.data(at, table.rows, column.field, 7, kRight, column.format);
    }
    columnRules(lineItems, table.columns, 0, kRowHeight);
    lineItems.horizontalRule(0, kRowHeight, kBandWidth);

    const double sumsTop = rowsTop + rowsHeight;
    items.frame({0, sumsTop, kBandWidth, kSumsHeight});
    columnRules(items, table.columns, sumsTop, kSumsHeight);
    const SectionColumn& species = table.columns.front();
    items.label({species.x + 1, sumsTop + 0.6, species.width - 2, kSumsHeight - 1}, "SOMAS", 7,
                kBold);
    for (const SectionColumn& column : table.columns)
        if (!column.sumField.isEmpty())
            items.data({column.x + 1, sumsTop + 0.6, column.width - 2, kSumsHeight - 1}, table.sums,
                       column.sumField, 7, kRight | kBold, column.sumFormat);
    return sumsTop + kSumsHeight;
}

double addMovementSection(ItemWriter& items, report::RowSource* company, const QString& title,
                          const MovementVariables& variables, double top, double row) {
    constexpr double kTermX = 4, kItemX = 12, kPartX = 100, kPartWidth = 30;
    constexpr double kLetterX = 140, kSumX = 148, kSumWidth = 36;
    constexpr double kPoints = 8;
    items.label({0, top, kBandWidth, row}, title, 9, kBold | kCenter | kFramed);
    double y = top + row;
    const double first = y;
    auto text = [&](double x, const QString& caption, unsigned style = kPlain) {
        items.label({x, y + 0.8, kPartX - x - 2, row - 1}, caption, kPoints, style);
    };
    auto part = [&](MovementTerm term) {
        items.variable(variables[term], {kPartX, y + 0.8, kPartWidth, row - 1}, kPoints);
    };
    auto sum = [&](const char* letter, MovementTerm term) {
        items.label({kLetterX, y + 0.8, kSumX - kLetterX - 1, row - 1}, letter, kPoints,
                    kBold | kCenter);
        items.variable(variables[term], {kSumX, y + 0.8, kSumWidth, row - 1}, kPoints);
    };
    auto nextRow = [&] {
        y += row;
        items.horizontalRule(0, y, kBandWidth);
    };

    text(kTermX, "SALDO DO BOLETIM Nº");
    items.data({48, y + 0.8, 40, row - 1}, company, "NUMERO_BOLETIM_ANTERIOR", kPoints, kBold);
    sum("A", kPreviousBalance);
    nextRow();
    text(kTermX, "ENTRADAS", kBold);
    nextRow();
    text(kItemX, "DESTE ESTADO");
    part(kEntriesThisState);
    nextRow();
    text(kItemX, "DE OUTRA UNIDADE DA FEDERAÇÃO");
    part(kEntriesOtherStates);
    nextRow();
    text(kItemX, "SOMA");
    sum("B", kEntries);
    nextRow();
    text(kTermX, "SUBTOTAL (A + B)", kBold);
    sum("C", kSubtotal);
    nextRow();
    text(kTermX, "SAÍDAS", kBold);
    nextRow();
    text(kItemX, "ABATES");
    part(kSlaughters);
    nextRow();
    text(kItemX, "SAÍDAS EM PÉ");
    part(kExitsOnFoot);
    nextRow();
    items.data({kItemX, y + 0.8, kPartX - kItemX - 2, row - 1}, company, "DESCRICAO_SAIDA1",
               kPoints);
    part(kExit1);
    nextRow();
    items.data({kItemX, y + 0.8, kPartX - kItemX - 2, row - 1}, company, "DESCRICAO_SAIDA2",
               kPoints);
    part(kExit2);
    nextRow();
    text(kItemX, "SOMA");
    sum("D", kExits);
    nextRow();
    items.label({kTermX, y + 0.8, kLetterX - kTermX - 2, row - 1},
                "Saldo que passa para o boletim seguinte (C - D)", kPoints, kBold);
    sum("E", kBalance);
    y += row;
    items.frame({0, first, kBandWidth, y - first});
    items.verticalRule(kLetterX - 1, first, y - first);
    return y;
}

double addClosing(ItemWriter& items, report::RowSource* company, double top,
                  double observationHeight) {
    items.label({0, top, 12, 4}, "OBS.:", 8, kBold);
    items.data({12, top + 0.4, kBandWidth - 12, observationHeight}, company, "OBSERVACAO", 7,
               kWrap);
    double y = top + observationHeight + 2;
    items.label({0, y, kBandWidth, 4.5},
                "Declaramos, sob as penas da lei, que os dados do presente boletim são expressão "
                "da verdade.",
                8);
    y += 6;
    items.label({0, y, 8, 4.5}, "Em", 9);
    items.data({8, y, 40, 4.5}, company, "DATA", 9);
    y += 4.5;
    items.horizontalRule(100, y, kBandWidth - 100);
    items.label({100, y + 0.5, kBandWidth - 100, 4}, "nome do signatário", 8, kCenter);
    return y + 4.5;
}

}  // namespace bulletin_layout
