// UnitGuard: the guard counter of a unit's once-only initialization. The counter is 0 when the
// module loads; an initialization decreases it and does its work only when it was 0 before, a
// finalization increases it again.
#pragma once

namespace partners {

class UnitGuard {
  public:
    // Whether this initialization is the first since load.
    bool enter() { return counter_-- == 0; }
    // Whether this finalization brings the counter back to 0.
    bool leave() { return ++counter_ == 0; }
    int counter() const { return counter_; }

  private:
    int counter_ = 0;
};

}  // namespace partners
