// The workstation's clock as a day count (days and fractions since 30/12/1899), through a seam
// tests can replace.
#pragma once

#include <functional>

namespace ui {

using Clock = std::function<double()>;

// An empty clock puts the system's local time back.
void setWorkstationClock(Clock clock);

double workstationNow();

}  // namespace ui
