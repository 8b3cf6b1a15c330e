// The library's main block: it runs when the library is loaded, after the initialisations of
// every other unit of the module (this unit is linked last).
#include "entry/life_cycle.h"

namespace {

[[maybe_unused]] const bool mainBlockRan = (createModuleObjects(), true);

}  // namespace
