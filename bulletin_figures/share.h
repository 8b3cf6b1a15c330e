// A part of a whole, applied to amounts of the whole. A part knows its place among the parts of its
// whole (what the parts before it hold), so that each part's amount is cut from the whole's in its
// place: what the amount holds up to the part's end, rounded, less what it holds up to the part's
// start, rounded. The parts of one whole, each cut in its place, then add up to the whole's amount
// rounded, the last part taking what the others leave, whichever bulletin, invoice or day each
// part is printed on.
#pragma once

namespace bulletin {

class Share {
  public:
    // The whole.
    Share() = default;
    // `part` of `whole`, after the parts before it, which hold `before`. A part that is the whole,
    // or of no whole, is the whole.
    Share(double part, double whole, double before = 0);

    bool whole() const { return part_ == whole_; }

    // The part of the amount, unrounded; the amount as it stands for the whole.
    double of(double amount) const { return whole() ? amount : amount * part_ / whole_; }
    // The part of the amount cut in its place, rounded half away from zero to `decimals`; the
    // amount as it stands for the whole.
    double cut(double amount, int decimals = 2) const;
    // The part of the outer part that this part is of its own whole, placed within the outer part
    // as this part is within its whole.
    Share within(const Share& outer) const;

  private:
    double part_ = 1, whole_ = 1;
    // The part's place in the whole, as fractions of it.
    double start_ = 0, end_ = 1;
};

// The amount rounded half away from zero to cents.
double cents(double amount);

}  // namespace bulletin
