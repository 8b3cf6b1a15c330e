// Small text helpers of the layer: comparison without regard to case (ASCII letters only, as
// the server's names are), upper-casing and trimming.
#pragma once

#include <string>

namespace db {

bool sameText(const std::string& a, const std::string& b);
std::string upperCase(std::string text);
std::string trim(const std::string& text);

}  // namespace db
