// What one entry invoice carries of each purchase order that its valid settlements settle (the
// ties of complementary invoices left out), so that an invoice entered for several orders, or an
// order entered on several invoices (slaughtered over several days), counts each head and each
// order's producer ICMS once.
//
// The invoice's heads of a species are shared among its orders by the heads of the species that
// each order's settlements of the invoice settle: the order's producer heads of the species times
// the part of the order's producer value that those settlements' gross value makes (all of them for
// its producer value or more); each order's own heads where the invoice holds every head of the
// species that its orders produced. An invoice of one order carries all its heads for that order.
// Of an order's producer invoices of a species, an invoice takes the part that its heads carried
// for the order make of the order's producer heads, or of the heads all the order's invoices carry
// for it where these are more: over the order's invoices, at most the whole. Of its items of a
// species, the orders of one slaughter type hold the part of the heads carried for them (by the
// settlements' gross value where no order buys the species); all of them when every order is of
// that type.
//
// A settlement that ties several entry invoices (an order delivered on several invoices and
// settled once) is shared among them by what the value of each one's items has left after what it
// takes of its settlements that tie fewer invoices (by their values where those take all): each
// invoice takes that part of the settlement's gross value and ICMS paid at origin, so that the
// settlement counts once over its invoices and an invoice's parts of its settlements add up to its
// value whichever invoices each settlement ties. The gross values above are the invoices' parts.
//
// Each part knows its place among the parts of its whole (bulletin_figures/share.h): an order's
// producer invoices are taken by its entry invoices in the order of their numbers, an invoice's
// items by its orders own slaughter first and then in the order of theirs, a settlement by its
// invoices in the order of their numbers, and an order's part of an invoice by its species groups
// in the order of theirs.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bulletin_figures/query_rows.h"
#include "bulletin_figures/share.h"

namespace bulletin {

// The entry invoices' orders, read as they are asked for and kept.
class InvoiceOrders {
  public:
    explicit InvoiceOrders(const RunQuery& run) : run_(run) {}

    // The part of the order's producer invoices' amounts of the species that the invoice takes.
    Share ofOrder(double entry, double order, double species) const;
    // The part of the invoice's items of the species that its orders of the slaughter type hold.
    Share ofType(double entry, const std::string& type, double species) const;
    // The part of the invoice's items of the species that the order holds.
    Share ofOrderItems(double entry, double order, double species) const;
    // The part of what the order holds of the invoice's items, of the species it buys, that the
    // items of the species group's species make.
    Share ofGroup(double entry, double order, double group) const;
    // The ICMS of the invoice's items (each item's rate on its value) that the order holds, of the
    // species, with their species group, that `counts` takes.
    double itemsIcms(double entry, double order,
                     const std::function<bool(double species, double group)>& counts) const;
    // The part of the settlement's gross value and ICMS paid at origin that the invoice takes.
    Share ofSettlement(double entry, double settlement) const;
    // The species groups of the species the order buys.
    std::set<double> groupsOf(double order) const;

  private:
    struct Tie {
        double settlement, order;
        std::string type;
        double gross;
    };
    struct Settled {
        double order;
        std::string type;
        double gross;  // that the invoice takes of the order's settlements
    };
    struct Produced {
        std::map<double, double> heads;  // by species
        double value = 0;
    };
    struct Items {
        double species, group, heads, value, icms;
    };

    // The part of the invoice's items of the species that the orders it holds hold, after those of
    // the orders before them; by the settlements' gross value where no order buys the species.
    Share itemsWhere(double entry, double species,
                     const std::function<bool(const Settled&)>& holds) const;
    const std::vector<Tie>& tiesOf(double entry) const;
    // What the invoice's value has left after what it takes of its settlements that tie fewer
    // than that many invoices; nothing where they take more.
    double valueLeft(double entry, std::size_t invoices) const;
    // The value of the invoice's items.
    double valueOf(double entry) const;
    // The entry invoices the settlement ties, by their numbers.
    const std::vector<double>& invoicesTiedBy(double settlement) const;
    // The part of the gross value the invoice takes of its settlements that those it holds make,
    // after those before them.
    Share grossWhere(double entry, const std::function<bool(const Settled&)>& holds) const;
    // The invoice's settled orders, own slaughter first and then by their numbers.
    const std::vector<Settled>& settledOf(double entry) const;
    const std::map<double, double>& headsOf(double entry) const;
    // The invoice's heads, value and ICMS of each species, with its species group, by group.
    const std::vector<Items>& itemsOf(double entry) const;
    // The species the order buys, with their species group.
    const std::map<double, double>& speciesOf(double order) const;
    // The entry invoices the order's settlements settle, by their numbers.
    const std::vector<double>& invoicesOf(double order) const;
    const Produced& producedBy(double order) const;
    // The heads of the species that the invoice carries for each of its orders, by order.
    std::map<double, double> carried(double entry, double species) const;

    const RunQuery& run_;
    mutable std::map<double, std::vector<Tie>> ties_;
    mutable std::map<double, std::map<double, Share>> parts_;  // of each settlement, by invoice
    mutable std::map<double, std::vector<double>> tied_;
    mutable std::map<double, std::vector<Settled>> settled_;
    mutable std::map<double, std::map<double, double>> heads_;
    mutable std::map<double, std::vector<Items>> items_;
    mutable std::map<double, std::map<double, double>> species_;
    mutable std::map<double, Produced> produced_;
    mutable std::map<double, std::vector<double>> invoices_;
};

}  // namespace bulletin
