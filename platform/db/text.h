// Small text helpers of the layer: comparison without regard to case (ASCII letters only, as
// the server's names are), upper-casing and trimming.
#pragma once

#include <string>
#include <string_view>

namespace db {

bool sameText(std::string_view a, std::string_view b);
std::string upperCase(std::string text);
std::string trim(const std::string& text);

}  // namespace db
