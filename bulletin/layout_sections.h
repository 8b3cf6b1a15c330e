// Blocks that both bulletin layouts print: a section table of report rows (column heads, a
// subreport with one line per row of its pipeline, and the "SOMAS" line), the movement section
// with its variables, and the closing block with the observation, the declaration, the date and
// the signature.
#pragma once

#include <vector>

#include "bulletin/layout_items.h"
#include "bulletin/layout_movement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

namespace bulletin_layout {

// The layouts' page: "Ofício" portrait, margins 12 mm top, 0.8 mm bottom, 15 mm left and 13 mm
// right.
void setBulletinPage(report::Report& layout);
inline constexpr double kBandWidth = 215.9 - 15 - 13;

struct SectionColumn {
    QStringList heads;  // the column head's lines
    double x, width;
    QString field;  // the row's item; empty for a column filled in by hand
    QString format;
    QString sumField;  // the "SOMAS" item; empty for none
    QString sumFormat;
};

struct SectionTable {
    double top;               // of the column heads
    QString subReport;        // the subreport's name
    report::RowSource* rows;  // its pipeline
    report::RowSource* sums;  // the current record of the same query, with the sums
    int lines;                // ruled lines of the form
    bool keepTogether = false;
    std::vector<SectionColumn> columns;  // the first one describes the species
};

// Lays the table out from `top`: the heads, the ruled lines that the subreport's rows fill (more
// rows push what lies below down), and the "SOMAS" line; returns the design bottom of the last.
double addSectionTable(ItemWriter& items, const SectionTable& table);

// The movement section under its title, from `top`, one term a row of `row` millimetres;
// returns the design bottom of its last row.
double addMovementSection(ItemWriter& items, report::RowSource* company, const QString& title,
                          const MovementVariables& variables, double top, double row);

// "OBS.:" and the observation (a memo of that design height that grows with its text), the
// declaration, "Em" and the date, the signature line; returns the design bottom.
double addClosing(ItemWriter& items, report::RowSource* company, double top,
                  double observationHeight);

}  // namespace bulletin_layout
