// The NLS parameters that TO_CHAR takes as its third argument ("NLS_NUMERIC_CHARACTERS = ',.'",
// "NLS_DATE_LANGUAGE = PORTUGUESE"): the session's settings, with those the text gives for that
// one call.
#pragma once

#include <string_view>

#include "platform/oracle/formats.h"

namespace ora {

struct NlsParameters {
    NlsSettings dates;
    NumericCharacters numbers;
};

// The settings `text` gives over the session's; raises ORA-12702 for a text that is not a list of
// NAME = value of the parameters TO_CHAR takes.
NlsParameters readNlsParameters(std::string_view text, const NlsSettings& session);

}  // namespace ora
