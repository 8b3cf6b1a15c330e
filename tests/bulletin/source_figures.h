// The figures a bulletin's prints must show, computed in the test from the bulletin window's
// source queries and the tables behind them on the host's session: the section I and III rows
// summed per species, section III as the text form prints it, and the movement balance as the
// detail dialog computes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/oracle/server.h"

struct BulletinRow {
    double id = 0, company = 0, group = 0, grouped = 0, number = 0, year = 0;
    ora::Date day;
    std::string type;  // a null type counts as 'P'
    std::string uf;    // the company's state
    double exitsOnFoot = 0, exit1 = 0, exit2 = 0;
};

BulletinRow bulletinRow(ora::Session& session, double id);

// The server fill of the bulletin's report rows as the layout print calls it, and its arguments
// for the bulletin: its own id, date, company, species group, grouping and type.
inline constexpr const char* kReportFill =
    "BEGIN ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:B, :D, :E, :G, :A, :T); COMMIT;"
    " END;";
ora::Binds reportFillArguments(const BulletinRow& bulletin);

struct SpeciesFigures {
    std::string group, species;
    double heads = 0, total = 0, weight = 0, credit = 0;
};

// The rows of Q_MesmaUF or Q_OutrasUF for the bulletin, summed per species group and species
// in the order the query first lists them.
std::vector<SpeciesFigures> sourceLines(ora::Session& session, const BulletinRow& bulletin,
                                        std::string_view query);

// The section III lines the text form prints, summed per species group and species, worked out
// from the producer invoices behind each item of Q_OutrasUF: the item's value and its producer
// invoices' ICMS on its species as the taxed value, and as the credit the lesser of the item's
// rate on it and that ICMS (less the schedule's discount of the farm's state, unless the farmer
// has a special regime), or the item's own credit when no producer invoice holds the species
// with a schedule.
std::vector<SpeciesFigures> sectionIIILines(ora::Session& session, const BulletinRow& bulletin);

// A, B, C, the slaughters, D and E of the detail dialog: the previous number's balance, the
// producer invoices' heads, the section I and III heads and the bulletin's exits.
struct DialogMovement {
    long long a = 0, b = 0, c = 0, slaughters = 0, d = 0, e = 0;
};

DialogMovement dialogMovement(ora::Session& session, const BulletinRow& bulletin);
