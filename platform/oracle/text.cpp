// Character-level text functions on UTF-8.
#include "platform/oracle/text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ora {

namespace {

std::vector<char32_t> decode(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        if (extra > 0 && i + extra >= s.size()) {
            extra = 0;
            cp = c;
        }
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string encode(const std::vector<char32_t>& cps, std::size_t from = 0,
                   std::size_t to = std::string::npos) {
    std::string out;
    if (to > cps.size())
        to = cps.size();
    for (std::size_t i = from; i < to; ++i) {
        const char32_t c = cps[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

char32_t toUpper(char32_t c) {
    if (c < 0x80)
        return static_cast<char32_t>(std::toupper(static_cast<int>(c)));
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper)
            return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    return c;
}

char32_t toLower(char32_t c) {
    if (c < 0x80)
        return static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper)
            return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

// The text cut to kMaximumText bytes at the start of a character.
std::string withinLimit(std::string text) {
    return cutToBytes(std::move(text), kMaximumText);
}

}  // namespace

std::string cutToBytes(std::string text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string upperText(const std::string& text) {
    std::vector<char32_t> cps = decode(text);
    for (char32_t& c : cps)
        c = toUpper(c);
    return encode(cps);
}

std::string lowerText(const std::string& text) {
    std::vector<char32_t> cps = decode(text);
    for (char32_t& c : cps)
        c = toLower(c);
    return encode(cps);
}

std::string upperAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string substring(const std::string& text, long long position, long long length) {
    const std::vector<char32_t> cps = decode(text);
    const long long size = static_cast<long long>(cps.size());
    long long start = position == 0 ? 1 : position;
    if (start < 0)
        start = size + start + 1;
    if (start < 1 || start > size || length < 1)
        return {};
    const long long end = std::min(size, start - 1 + length);
    return encode(cps, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end));
}

long long findText(const std::string& text, const std::string& part, long long start,
                   long long occurrence) {
    const std::vector<char32_t> t = decode(text), p = decode(part);
    const long long n = static_cast<long long>(t.size()), m = static_cast<long long>(p.size());
    if (m == 0 || start == 0 || occurrence < 1)
        return 0;
    auto matches = [&](long long at) {
        for (long long k = 0; k < m; ++k)
            if (t[at + k] != p[k])
                return false;
        return true;
    };
    long long found = 0;
    if (start > 0) {
        for (long long at = start - 1; at + m <= n; ++at)
            if (matches(at) && ++found == occurrence)
                return at + 1;
    } else {
        for (long long at = n + start - m + 1; at >= 0; --at)
            if (at + m <= n && matches(at) && ++found == occurrence)
                return at + 1;
    }
    return 0;
}

std::string padText(const std::string& text, long long width, const std::string& fill, bool left) {
    std::vector<char32_t> t = decode(text);
    const std::vector<char32_t> f = decode(fill);
    if (width <= 0)
        return {};
    // Every character takes a byte at least: no wider result can be kept.
    width = std::min(width, static_cast<long long>(kMaximumText));
    if (static_cast<long long>(t.size()) >= width)
        return withinLimit(encode(t, 0, static_cast<std::size_t>(width)));
    if (f.empty())
        return {};
    std::vector<char32_t> padding;
    while (static_cast<long long>(t.size()) + static_cast<long long>(padding.size()) < width)
        padding.push_back(f[padding.size() % f.size()]);
    if (left) {
        padding.insert(padding.end(), t.begin(), t.end());
        return withinLimit(encode(padding));
    }
    t.insert(t.end(), padding.begin(), padding.end());
    return withinLimit(encode(t));
}

std::string trimText(const std::string& text, const std::string& chars, bool leading,
                     bool trailing) {
    const std::vector<char32_t> t = decode(text), c = decode(chars);
    auto strip = [&](char32_t ch) {
        for (char32_t x : c)
            if (x == ch)
                return true;
        return false;
    };
    std::size_t begin = 0, end = t.size();
    if (leading)
        while (begin < end && strip(t[begin]))
            ++begin;
    if (trailing)
        while (end > begin && strip(t[end - 1]))
            --end;
    return encode(t, begin, end);
}

std::size_t plainAsciiLength(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
    const std::size_t n = text.size();
    std::size_t i = 0;
    // A byte of a word is past ASCII with its high bit, and NUL where subtracting one sets it: a
    // borrow into the next byte comes from a NUL, which already stops the word.
    for (std::uint64_t word; i + sizeof word <= n; i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        if (((word | (word - kOnes)) & kHighBits) != 0)
            break;
    }
    while (i < n && static_cast<unsigned char>(text[i] - 1) < 0x7F)
        ++i;
    return i;
}

std::size_t invalidUtf8At(std::string_view text) {
    const std::size_t n = text.size();
    for (std::size_t i = plainAsciiLength(text); i < n;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length of the character and the range its second byte must fall in.
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        const unsigned char second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return i;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return i;
        i += length;
    }
    return std::string::npos;
}

std::string lineAndColumn(std::string_view text, std::size_t offset, int firstLine,
                          int firstColumn) {
    int line = firstLine, column = firstColumn;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace ora
