// The taxed value and the credit of one section III source row (a row of Q_OutrasUF: an item of
// an entry invoice from another state), computed the same way for the bulletin's text form and
// for the printable 'FE' rows the server writes, so that both print the same section III.
//
// The taxed value is the item's own value and the ICMS its producer invoices paid at origin on
// the item's species, so that the ICMS of a settlement is shared among its items by species and
// counts once. The credit is the lesser of the item's rate on the taxed value and the credit
// found: the species ICMS for a special-regime farmer, the species ICMS less the schedule's
// discount otherwise, or the row's own VALOR_CREDITO when the producer invoices hold none of the
// species. On a tie the credit found stays.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

struct OutrasUFItem {
    double taxedValue = 0;  // VrCredOutrasLiq
    double credit = 0;      // VrCredOutras
};

// A number of the source row by its column name; null as 0.
using RowNumber = std::function<double(std::string_view column)>;

// The item of the row, for the slaughter type ('P' or 'T'). UF_NFP is the state of the producer
// invoices looked up last: a row with a purchase order looks its order's invoices up and sets
// it, a row without one takes its credit schedule from the state it holds.
OutrasUFItem outrasUFItem(const RunQuery& run, const RowNumber& row, const std::string& tipoAbate,
                          std::string& UF_NFP);

}  // namespace bulletin
