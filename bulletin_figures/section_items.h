// The heads, value, credit and weight of each row of a section's source query (an item of an
// entry invoice: Q_MesmaUF, section I, from the company's state; Q_OutrasUF, section III, from
// other states), computed the same way for the bulletin's text form, its detail dialog and the
// printable rows the server writes for the layouts, so that every print shows the same sections.
//
// A bulletin covers of an item the part that its invoice's orders of the bulletin's slaughter type
// hold (bulletin_figures/invoice_orders.h): the whole item but for an invoice entered for orders of
// both types, so that each invoice counts once over the day's bulletins. Of that part, section I
// takes the item's own value and credit. In section III, the ICMS paid at origin on an item's
// species is the part of its orders' producer ICMS that the entry invoice carries
// (Q_CreditoOutrasUF, bulletin_figures/producer_icms.h), shared among the invoice's items of the
// species by value (bulletin_figures/item_shares.h): the invoice's ICMS counts once, whatever the
// number of its items, of the orders it was entered for or of the days an order was slaughtered
// over. The taxed value is the item's value and its part of that ICMS. The credit is the lesser of
// the item's rate on the taxed value and the credit found: the item's part of the ICMS for a
// special-regime farmer, of the ICMS less the schedule's discount otherwise, or the row's own
// VALOR_CREDITO when the producer invoices hold none of the species. On a tie the credit found
// stays. The weight is the item's part, by heads, of the weight of its species that its invoice
// carries of its lots (bulletin_figures/lot_weights.h).
//
// An item's value and credit, and its part of the ICMS, are printed in cents, each part of an
// amount shared among bulletins or invoices (an item of orders of both slaughter types, an order's
// producer ICMS) cut to cents in its place (bulletin_figures/share.h): the parts add up to the
// whole, and the text form's sums, which add its rows, are the sums of the rows the layouts print.
#pragma once

#include <string>
#include <vector>

#include "bulletin_figures/lot_weights.h"
#include "bulletin_figures/query_rows.h"

namespace bulletin {

struct SectionItem {
    double heads = 0;
    double value = 0;   // section I: VALOR_TOTAL; section III: the taxed value VrCredOutrasLiq
    double credit = 0;  // section I: VALOR_CREDITO; section III: VrCredOutras
    double weight = 0;
};

// The rows' heads for a bulletin of the slaughter type ('P' or 'T').
std::vector<double> itemHeads(const RunQuery& run, const QueryRows& rows, const std::string& type);

// The section I items of the rows, in their order, for the bulletin's slaughter.
std::vector<SectionItem> mesmaUFItems(const RunQuery& run, const QueryRows& rows,
                                      const Slaughter& slaughter);

// The section III items of the rows, in their order, for the bulletin's slaughter. UF_NFP is the
// state of the producer invoices looked up last: a row with a purchase order looks its order's
// invoices up and sets it, a row without one takes its credit schedule from the state it holds.
std::vector<SectionItem> outrasUFItems(const RunQuery& run, const QueryRows& rows,
                                       const Slaughter& slaughter, std::string& UF_NFP);

}  // namespace bulletin
