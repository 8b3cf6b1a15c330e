// The taxed value, the credit and the weight of each section III source row (a row of
// Q_OutrasUF: an item of an entry invoice from another state), computed the same way for the
// bulletin's text form and for the printable 'FE' rows the server writes, so that both print the
// same section III.
//
// The ICMS paid at origin on an item's species is the part of its orders' producer ICMS that the
// entry invoice carries (Q_CreditoOutrasUF), shared among the invoice's items of the species by
// value (bulletin_figures/item_shares.h): the invoice's ICMS counts once, whatever the number of
// its items, of the orders it was entered for or of the days an order was slaughtered over. The
// taxed value is the item's own value
// and its part of that ICMS. The credit is the lesser of the item's rate on the taxed value and
// the credit found: the item's part of the ICMS for a special-regime farmer, of the ICMS less the
// schedule's discount otherwise, or the row's own VALOR_CREDITO when the producer invoices hold
// none of the species. On a tie the credit found stays. The weight is the item's part of its
// species' lot weight, by heads.
#pragma once

#include <string>
#include <vector>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

struct OutrasUFItem {
    double taxedValue = 0;  // VrCredOutrasLiq
    double credit = 0;      // VrCredOutras
    double weight = 0;
};

// The items of the source rows, in their order, for the slaughter type ('P' or 'T'). UF_NFP is
// the state of the producer invoices looked up last: a row with a purchase order looks its
// order's invoices up and sets it, a row without one takes its credit schedule from the state it
// holds.
std::vector<OutrasUFItem> outrasUFItems(const RunQuery& run, const QueryRows& rows,
                                        const std::string& tipoAbate, std::string& UF_NFP);

}  // namespace bulletin
