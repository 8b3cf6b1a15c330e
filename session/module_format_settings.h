// The module's own date and number settings, apart from the host's: every text the module writes
// for people or reads back from them follows them, the fields of its connection's datasets too.
// Each load of the library starts with its own.
#pragma once

#include "platform/db/format.h"

db::FormatSettings& moduleFormatSettings();
