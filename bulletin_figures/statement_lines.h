// The rows of a bulletin's ICMS credit statement, computed from the day's entry invoices from
// other states: each settled entry invoice with the proof of the ICMS paid at origin, its
// producer invoices and its credit, and each complementary entry invoice with its tax entry. The
// statement's text form prints these rows, and the server writes them as the bulletin's
// printable statement rows, which the layout prints: both prints show the same rows.
//
// The credit of a settled invoice is the species ICMS with the schedule's discount; for a
// special-regime farmer the species ICMS without it; when the day has more than one bulletin, the
// ICMS paid at origin of the settlement, unless the settlement records none: its producer invoices
// are then the proof, and it is credited as on a day of one bulletin. The invoice's items of a
// species that the species query finds no producer ICMS for (no schedule in the producer invoices'
// state, or no producer invoice of the species) are credited their own ICMS, with no discount, as
// section III credits them, on every day. It never passes the entry invoice's own ICMS. Species
// group "BUBALINOS" reads its species ICMS per group. The species ICMS and the base are the entry
// invoice's part of its orders' producer invoices (bulletin_figures/invoice_orders.h): all of them
// when it carries every head of an order, its heads' part when the order was slaughtered over
// several days or entered with others, so that each order's ICMS paid is listed once over all days.
// A settlement that ties several entry invoices is shared among them as
// bulletin_figures/invoice_orders.h tells, its ICMS paid at origin as well. A grouped bulletin
// reads the species ICMS and the base of the group's species (as section III does), takes of the
// ICMS paid at origin the part that their ICMS makes of the order's, and of the invoice's operation
// value and of the ICMS it bears the part that the value of its items of the group's species holds
// among what the order holds of its items (of the species it buys: an invoice's items of a species
// entered for several orders are held by each order for its part of their heads, as in the
// sections), so that an invoice of two groups is shared between their annexes as section III shares
// it, each group's credit being section III's source's. An invoice settled by several valid
// settlements is listed once for each, with its own proof and its part of each settlement's gross
// value, which is the row's operation value. An invoice entered for several purchase orders is
// listed once for each of their settlements of the bulletin's slaughter type: each order's base,
// species ICMS and cap are found from its own producer invoices and settlements, so that over the
// day's annexes the invoice counts once. A complementary invoice credits the tax its tax entry
// credited, on its own bulletin only (bulletin_figures/day_bulletins.h). The day's bulletins are
// counted as its slaughter gives them, whichever of them are generated yet. Amounts are rounded
// half away from zero to cents; an amount shared among bulletins, invoices or days (a settlement's
// gross value, the ICMS it bears and its ICMS paid at origin, an order's producer ICMS and base,
// the cap) is cut to cents in each part's place (bulletin_figures/share.h), so that its parts add
// up to it.
#pragma once

#include <string>
#include <vector>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

struct StatementBulletin {
    ora::Date day;
    double company = 0;
    double group = 0;        // the species group's identifier
    bool bubalinos = false;  // the group is "BUBALINOS"
    int grouped = 0;         // 1: only the species of the bulletin's group count
    std::string type;        // slaughter type, 'P' or 'T'
    std::string uf;          // the company's state
};

struct StatementLine {
    bool complementary = false;
    ora::Value dataIcms;  // day of the proof of ICMS paid; null on a complementary row
    std::string especieIcms, serieIcms, documentoIcms, cidadeIcms, uf;
    double baseCalculo = 0;
    double aliquotaIcms = 0;
    double icmsPago = 0;  // column A
    double numeroNfe = 0;
    std::string serie;
    ora::Value valorOperacao;  // null on a complementary row
    double icmsIncidente = 0;  // column B
    double contaGrafica = 0;   // column C, the credit
};

// The binds of the statement's source query Q_DemonstrativoCreditoICMS for the bulletin.
ora::Binds sourceBinds(const StatementBulletin& bulletin);

// The statement's rows from the source query's rows, in their order.
std::vector<StatementLine> statementLines(const RunQuery& run, const StatementBulletin& bulletin,
                                          const QueryRows& sourceRows);
// The same, running the source query first.
std::vector<StatementLine> statementLines(const RunQuery& run, const StatementBulletin& bulletin);

}  // namespace bulletin
