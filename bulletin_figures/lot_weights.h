// The weight of a species that an entry invoice carries of its slaughter lots. The section
// queries' PESO is the species' weight in the lots of the invoice's valid settlements (of the
// company's purchase orders of the slaughter type), each lot's price rows counted once. A lot
// whose settlements tie other entry invoices as well (an order delivered on several invoices and
// settled once, or a lot of several orders' heads, own and third-party ones among them) is shared
// among the entry invoices its valid settlements tie that were issued on the lot's slaughter day
// (all of them when none was), by the heads of the species that each carries for the orders of
// those settlements (bulletin_figures/invoice_orders.h), so that its weight counts once, on its
// own day and over the day's bulletins; each part is cut to grams in its place among them, by
// invoice and then by order, own slaughter first. A lot of this invoice's orders of the bulletin's
// slaughter type alone counts whole.
#pragma once

#include <string>

#include "bulletin_figures/invoice_orders.h"
#include "bulletin_figures/query_rows.h"

namespace bulletin {

// The slaughter a bulletin covers: its type and company.
struct Slaughter {
    std::string type;  // 'P' or 'T'
    double company = 0;
};

// The invoice's weight of the species: PESO, less what the other entry invoices tied to the same
// lots, and its orders of the other slaughter type, carry of it.
double carriedWeight(const RunQuery& run, const InvoiceOrders& orders, double entry, double species,
                     double peso, const Slaughter& slaughter);

}  // namespace bulletin
