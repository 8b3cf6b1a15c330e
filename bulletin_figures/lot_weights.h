// The weight of a species that an entry invoice carries of its slaughter lots. The section
// queries' PESO is the species' weight in the lots of the invoice's valid settlements (of the
// company's purchase orders of the slaughter type), each lot's price rows counted once. A lot
// whose settlements tie other entry invoices as well (an order delivered on several invoices and
// settled once, or a lot of several orders' heads) is shared among the entry invoices its valid
// settlements tie that were issued on the lot's slaughter day (all of them when none was), by
// their heads of the species, so that its weight counts once, on its own day; a lot of this
// invoice alone counts whole.
#pragma once

#include <string>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

// The slaughter a bulletin covers: its type and company.
struct Slaughter {
    std::string type;  // 'P' or 'T'
    double company = 0;
};

// The invoice's weight of the species: PESO, less what the other entry invoices tied to the same
// lots carry of it.
double carriedWeight(const RunQuery& run, double entry, double species, double peso,
                     const Slaughter& slaughter);

}  // namespace bulletin
