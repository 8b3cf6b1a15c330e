// UTF-8 text as Oracle's character functions see it: upper and lower case of accented letters,
// character positions for SUBSTR, INSTR, LENGTH and the padding functions.
#pragma once

#include <string>
#include <string_view>

namespace ora {

// The longest text SQL takes or makes, in bytes: a literal, a padded or built text.
inline constexpr std::size_t kMaximumText = 4000;

std::string upperText(const std::string& text);
std::string lowerText(const std::string& text);
std::string upperAscii(std::string text);
std::size_t characterCount(const std::string& text);
// The text cut to at most `bytes` bytes at the start of a character.
std::string cutToBytes(std::string text, std::size_t bytes);
// SUBSTR(text, position, length): position 0 counts as 1, a negative one from the end.
std::string substring(const std::string& text, long long position, long long length);
long long findText(const std::string& text, const std::string& part, long long start,
                   long long occurrence);
// LPAD and RPAD: at most kMaximumText bytes, cut at a character, as Oracle cuts them.
std::string padText(const std::string& text, long long width, const std::string& fill, bool left);
std::string trimText(const std::string& text, const std::string& chars, bool leading,
                     bool trailing);

// The length of the text's start of ASCII characters other than NUL: all of it for a text that is
// UTF-8 without a NUL of its own, found a word at a time.
std::size_t plainAsciiLength(std::string_view text);
// Where `text` stops being UTF-8: the offset of a byte that starts no character, of a character
// cut short, written in more bytes than it needs, a surrogate or past U+10FFFF; npos if it is.
std::size_t invalidUtf8At(std::string_view text);
// "line 2, column 7" of the character at `offset` of a statement text, both counted from 1, or
// from the line and column where the text starts in a longer one.
std::string lineAndColumn(std::string_view text, std::size_t offset, int firstLine = 1,
                          int firstColumn = 1);

}  // namespace ora
