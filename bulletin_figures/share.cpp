// Parts of a whole cut in their places.
#include "bulletin_figures/share.h"

#include <cmath>

#include "platform/oracle/formats.h"

namespace bulletin {
namespace {

// A fraction of a whole to twelve places: the same place reached by two sums of the same parts
// in another order is one place.
double place(double fraction) {
    return std::round(fraction * 1e12) / 1e12;
}

}  // namespace

Share::Share(double part, double whole, double before) {
    if (whole == 0 || part == whole)
        return;
    part_ = part;
    whole_ = whole;
    start_ = place(before / whole);
    end_ = place((before + part) / whole);
}

double Share::cut(double amount, int decimals) const {
    if (whole())
        return amount;
    return ora::roundDecimal(
        ora::roundDecimal(amount * end_, decimals) - ora::roundDecimal(amount * start_, decimals),
        decimals);
}

Share Share::within(const Share& outer) const {
    if (whole())
        return outer;
    if (outer.whole())
        return *this;
    Share inner;
    inner.part_ = outer.part_ * part_;
    inner.whole_ = outer.whole_ * whole_;
    const double size = outer.end_ - outer.start_;
    inner.start_ = start_ == 0 ? outer.start_ : place(outer.start_ + size * start_);
    inner.end_ = end_ == 1 ? outer.end_ : place(outer.start_ + size * end_);
    return inner;
}

double cents(double amount) {
    return ora::roundDecimal(amount, 2);
}

}  // namespace bulletin
