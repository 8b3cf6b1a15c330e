// What one entry invoice carries of each purchase order that its valid settlements settle (the
// ties of complementary invoices left out), so that an invoice entered for several orders, or an
// order entered on several invoices (slaughtered over several days), counts each head and each
// order's producer ICMS once.
//
// The invoice's heads of a species are shared among its orders by the heads of the species that
// each order's settlements of the invoice settle: the order's producer heads of the species times
// the part of the order's producer value that those settlements' gross value makes. An invoice of
// one order carries all its heads for that order. Of an order's producer invoices of a species,
// an invoice takes the part that its heads carried for the order make of the order's producer
// heads, or of the heads all the order's invoices carry for it where these are more: over the
// order's invoices, at most the whole. Of its items of a species, the orders of one slaughter type
// hold the part of the heads carried for them (by the settlements' gross value where no order
// buys the species); all of them when every order is of that type.
//
// A settlement that ties several entry invoices (an order delivered on several invoices and
// settled once) is shared among them by the value of their items: each invoice takes that part of
// the settlement's gross value and ICMS paid at origin, so that the settlement counts once over
// its invoices. The gross values above are the invoices' parts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bulletin_figures/query_rows.h"

namespace bulletin {

// A part of a whole, applied to amounts of the whole: an amount as it stands when the part is the
// whole, or when there is no whole to take a part of.
class Share {
  public:
    Share() = default;
    Share(double part, double whole) : part_(part), whole_(whole) {}

    double of(double amount) const {
        return part_ == whole_ || whole_ == 0 ? amount : amount * part_ / whole_;
    }
    // What the part leaves of the amount.
    double rest(double amount) const {
        return part_ == whole_ || whole_ == 0 ? 0 : amount * (whole_ - part_) / whole_;
    }

  private:
    double part_ = 0, whole_ = 0;
};

// The entry invoices' orders, read as they are asked for and kept.
class InvoiceOrders {
  public:
    explicit InvoiceOrders(const RunQuery& run) : run_(run) {}

    // The part of the order's producer invoices' amounts of the species that the invoice takes.
    Share ofOrder(double entry, double order, double species) const;
    // The part of the invoice's items of the species that its orders of the slaughter type hold.
    Share ofType(double entry, const std::string& type, double species) const;
    // The part of the gross value of the invoice's settlements that those of the order make.
    Share grossOfOrder(double entry, double order) const;
    // The part of the settlement's gross value and ICMS paid at origin that the invoice takes.
    Share ofSettlement(double entry, double settlement) const;
    // The part of the gross value of the invoice's settlements, or of those of one order, that the
    // invoice takes.
    Share grossTaken(double entry) const;
    Share grossTaken(double entry, double order) const;

  private:
    struct Tie {
        double settlement, order;
        std::string type;
        double gross;
        Share part;  // of the settlement, that the invoice takes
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

    Share grossOfType(double entry, const std::string& type) const;
    Share grossTakenWhere(double entry, const std::function<bool(const Tie&)>& holds) const;
    const std::vector<Tie>& tiesOf(double entry) const;
    // The part of the gross value the invoice takes of its settlements that those it holds make.
    Share grossWhere(double entry, const std::function<bool(const Settled&)>& holds) const;
    const std::vector<Settled>& settledOf(double entry) const;
    const std::map<double, double>& headsOf(double entry) const;
    const std::vector<double>& invoicesOf(double order) const;
    const Produced& producedBy(double order) const;
    // The heads of the species that the invoice carries for each of its orders, by order.
    std::map<double, double> carried(double entry, double species) const;

    const RunQuery& run_;
    mutable std::map<double, std::vector<Tie>> ties_;
    mutable std::map<double, std::vector<Settled>> settled_;
    mutable std::map<double, std::map<double, double>> heads_;
    mutable std::map<double, Produced> produced_;
    mutable std::map<double, std::vector<double>> invoices_;
};

}  // namespace bulletin
