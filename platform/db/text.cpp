// Text helpers (see text.h).
#include "platform/db/text.h"

#include "platform/oracle/server.h"

namespace db {

namespace {
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

// Names looked up are mostly written as they were given: equal texts skip the comparison of case.
bool sameText(std::string_view a, std::string_view b) {
    return a == b || ora::sameName(a, b);
}

std::string upperCase(std::string text) {
    for (auto& c : text)
        c = upper(c);
    return text;
}

std::string trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace db
