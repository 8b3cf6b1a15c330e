// Splits Oracle statement text into tokens. Comments vanish (hints included); string literals and
// quoted identifiers keep their exact contents, so no later rewriting can touch them.
#pragma once

#include <string>
#include <vector>

namespace ora {

enum class TokenType { Word, QuotedName, String, Number, Bind, Symbol, End };

struct Token {
    TokenType type;
    std::string text;    // Word: upper-cased; QuotedName/String: contents; Bind: name upper-cased
    std::size_t offset;  // where the token starts in the statement text

    bool is(const char* word) const {
        return (type == TokenType::Word || type == TokenType::Symbol) && text == word;
    }
};

// Raises ora::Error for an unterminated literal or comment or an unknown character.
std::vector<Token> tokenize(const std::string& sql);

}  // namespace ora
