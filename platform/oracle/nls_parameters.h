// The NLS parameters that TO_CHAR and TO_DATE take as their third argument
// ("NLS_NUMERIC_CHARACTERS = ',.'", "NLS_DATE_LANGUAGE = PORTUGUESE"): the session's settings,
// with those the text gives for that one call.
#pragma once

#include <string>
#include <string_view>

#include "platform/oracle/formats.h"

namespace ora {

struct NlsParameters {
    NlsSettings dates;
    NumericCharacters numbers;
};

// The settings `text` gives over the session's; raises ORA-12702 for a text that is not a list of
// NAME = value of the parameters TO_CHAR takes, or names a date language of no known names.
NlsParameters readNlsParameters(std::string_view text, const NlsSettings& session);

// The date language that ALTER SESSION sets: the name upper-cased; ORA-12705 for a language of no
// known names.
std::string sessionDateLanguage(const std::string& name);

}  // namespace ora
