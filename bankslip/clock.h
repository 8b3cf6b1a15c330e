// The component's clock: every read of the current date and time goes through currentTime(), so
// tests can set the time the bank rules see.
#pragma once

#include <functional>

#include "bankslip/day_count.h"

TDateTime currentTime();
// Replaces the system clock; an empty function restores it.
void setClock(std::function<TDateTime()> clock);
