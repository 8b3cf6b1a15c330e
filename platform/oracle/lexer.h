// Splits Oracle statement text into tokens. Comments vanish (hints included); string literals and
// quoted identifiers keep their exact contents, so no later rewriting can touch them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ora {

// Unfinished: a literal, quoted name or comment still open where the text ends (lenient scans
// only).
enum class TokenType { Word, QuotedName, String, Number, Bind, Symbol, Unfinished, End };

struct Token {
    TokenType type;
    std::string text;    // Word: upper-cased; QuotedName/String: contents; Bind: name upper-cased
    std::size_t offset;  // where the token starts in the statement text

    bool is(const char* word) const {
        return (type == TokenType::Word || type == TokenType::Symbol) && text == word;
    }
};

// Raises ora::Error for text that is not UTF-8 (naming its line and column), an unterminated
// literal or comment, a literal longer than Oracle takes (4000 bytes) or an unknown character (a
// NUL byte anywhere). A lenient scan raises nothing: an unknown character is a symbol, and the
// text left open at its end is one Unfinished token.
std::vector<Token> tokenize(const std::string& sql, bool lenient = false);
// The first checks of tokenize: text that is not UTF-8, named by its line and column (counted
// from where the text starts in a longer one), and a NUL byte.
void requireStatementText(std::string_view sql, int firstLine = 1, int firstColumn = 1);
// The first word of a statement text, upper-cased, past blanks and comments; empty when it
// begins with anything else.
std::string firstWord(std::string_view sql);

// The power of ten of the first significant digit of a Number token's text, its exponent
// counted ("0.05" gives -2, "12e3" gives 4); none for a zero. An exponent beyond any literal's
// digits counts as a far one of its sign.
std::optional<long long> leadingPower(std::string_view literal);

}  // namespace ora
