// Fixed-point amounts of the bank slip component: whole units of 1/10000 real (four decimal
// places), so amounts add and compare exactly.
#pragma once

#include <compare>
#include <cstdint>

class Currency {
  public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t units) { return Currency(units); }
    static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }

    // Whole cents, halves rounded away from zero.
    constexpr std::int64_t roundedCents() const {
        return units_ >= 0 ? (units_ + 50) / 100 : (units_ - 50) / 100;
    }

    friend constexpr Currency operator+(Currency a, Currency b) {
        return Currency(a.units_ + b.units_);
    }
    friend constexpr Currency operator-(Currency a, Currency b) {
        return Currency(a.units_ - b.units_);
    }
    friend constexpr auto operator<=>(Currency,
                                      Currency) = default;  // NOLINT(modernize-use-nullptr)

  private:
    constexpr explicit Currency(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};
