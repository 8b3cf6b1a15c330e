// The component's clock: every read of the current date and time goes through Now(), so tests
// can set the time the bank rules see.
#pragma once

#include <functional>

#include "bankslip/day_count.h"

TDateTime Now();
// Replaces the system clock; an empty function restores it.
void SetClock(std::function<TDateTime()> clock);
