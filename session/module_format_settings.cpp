// The module's own date and number settings.
#include "session/module_format_settings.h"

db::FormatSettings& moduleFormatSettings() {
    static db::FormatSettings settings;
    return settings;
}
