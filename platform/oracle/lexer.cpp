// Tokenizer of the Oracle dialect: words, quoted names, literals, binds and symbols.
#include "platform/oracle/lexer.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/oracle/server.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

bool isWordStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isWordChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

}  // namespace

void requireStatementText(std::string_view sql, int firstLine, int firstColumn) {
    const std::size_t invalid = invalidUtf8At(sql);
    if (invalid != std::string::npos)
        throw Error(29275, "partial multibyte character at " +
                               lineAndColumn(sql, invalid, firstLine, firstColumn));
    // The storage engine's statement text ends at a NUL byte, even inside a literal.
    if (sql.find('\0') != std::string_view::npos)
        throw Error(911, "invalid character");
}

std::string firstWord(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i])))
            ++i;
        else if (sql.compare(i, 2, "--") == 0)
            i = std::min(sql.find('\n', i), sql.size());
        else if (sql.compare(i, 2, "/*") == 0)
            i = std::min(sql.find("*/", i + 2), sql.size() - 2) + 2;
        else
            break;
    }
    std::size_t end = i;
    while (end < sql.size() && isWordChar(static_cast<unsigned char>(sql[end])))
        ++end;
    if (i == end || !isWordStart(static_cast<unsigned char>(sql[i])))
        return {};
    return upperAscii(std::string(sql.substr(i, end - i)));
}

std::vector<Token> tokenize(const std::string& sql, bool lenient) {
    if (!lenient)
        requireStatementText(sql);
    std::vector<Token> tokens;
    // Text left open at the end: an error, or in a lenient scan the last token.
    auto unfinished = [&](std::size_t start, int code, const char* message) {
        if (!lenient)
            throw Error(code, message);
        tokens.push_back({TokenType::Unfinished, "", start});
        tokens.push_back({TokenType::End, "", sql.size()});
        return tokens;
    };
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            if (end == std::string::npos)
                return unfinished(i, 1756, "quoted string not properly terminated");
            i = end + 2;
        } else if (c == '\'') {
            std::string text;
            const std::size_t start = i++;
            for (;;) {
                if (i >= n)
                    return unfinished(start, 1756, "quoted string not properly terminated");
                if (sql[i] == '\'') {
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i++];
            }
            if (text.size() > kMaximumText && !lenient)
                throw Error(1704, "string literal too long");
            tokens.push_back({TokenType::String, text, start});
        } else if (c == '"') {
            const std::size_t start = i++;
            const std::size_t end = sql.find('"', i);
            if (end == std::string::npos)
                return unfinished(start, 1740, "missing double quote in identifier");
            if (end == i && !lenient)
                throw Error(1741, "illegal zero-length identifier");
            tokens.push_back({TokenType::QuotedName, sql.substr(i, end - i), start});
            i = end + 1;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(sql[i + 1]))) {
            const std::size_t start = i;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                ++i;
            if (i < n && sql[i] == '.' && !(i + 1 < n && sql[i + 1] == '.')) {
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                    ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-'))
                    ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                        ++i;
                }
            }
            tokens.push_back({TokenType::Number, sql.substr(start, i - start), start});
        } else if (c == ':' && i + 1 < n &&
                   (isWordChar(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '"')) {
            const std::size_t start = i++;
            if (sql[i] == '"') {
                const std::size_t end = sql.find('"', i + 1);
                if (end == std::string::npos)
                    return unfinished(start, 1740, "missing double quote in identifier");
                tokens.push_back(
                    {TokenType::Bind, upperAscii(sql.substr(i + 1, end - i - 1)), start});
                i = end + 1;
            } else {
                const std::size_t from = i;
                while (i < n && isWordChar(static_cast<unsigned char>(sql[i])))
                    ++i;
                tokens.push_back({TokenType::Bind, upperAscii(sql.substr(from, i - from)), start});
            }
        } else if (isWordStart(c)) {
            const std::size_t start = i;
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i])))
                ++i;
            tokens.push_back({TokenType::Word, upperAscii(sql.substr(start, i - start)), start});
        } else {
            static const char* const pairs[] = {
                "||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."};
            std::string symbol(1, static_cast<char>(c));
            for (const char* pair : pairs) {
                if (sql.compare(i, 2, pair) == 0)
                    symbol = pair;
            }
            if (symbol.size() == 1 && !lenient &&
                std::string("(),.;=<>+-*/%@").find(symbol) == std::string::npos)
                throw Error(911, "invalid character");
            tokens.push_back({TokenType::Symbol, symbol, i});
            i += symbol.size();
        }
    }
    tokens.push_back({TokenType::End, "", n});
    return tokens;
}

std::optional<long long> leadingPower(std::string_view literal) {
    const std::size_t e = std::min(literal.find_first_of("eE"), literal.size());
    const std::string_view mantissa = literal.substr(0, e);
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    long long power = first < point ? static_cast<long long>(point - first) - 1
                                    : -static_cast<long long>(first - point);
    if (e < literal.size()) {
        std::string_view exponent = literal.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.remove_prefix(1);
        // Beyond any literal's digits, so that the sum cannot overflow.
        constexpr long long kFar = 1LL << 40;
        long long magnitude = kFar;
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), magnitude);
        magnitude = std::min(magnitude, kFar);
        power += negative ? -magnitude : magnitude;
    }
    return power;
}

}  // namespace ora
