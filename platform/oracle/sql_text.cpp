// Pieces of the SQLite text that the writer makes.
#include "platform/oracle/sql_text.h"

namespace ora {

namespace {

// SQLite's bound on the arguments of one function call.
constexpr std::size_t kMaximumArguments = 127;

}  // namespace

std::string quoted(const std::string& text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    return out + quote;
}

std::string joined(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty())
            out += separator;
        out += p;
    }
    return out;
}

std::string joinedSql(const std::vector<Written>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? ", " : "") + parts[i].sql;
    return out;
}

std::string foldedCall(const std::string& function, const std::vector<std::string>& operands,
                       const std::string* steps) {
    const std::size_t perCall = kMaximumArguments - (steps ? 1 : 0);
    std::string out;
    std::size_t next = 0, step = 0;
    while (next < operands.size()) {
        std::vector<const std::string*> arguments;
        if (!out.empty())
            arguments.push_back(&out);
        while (arguments.size() < perCall && next < operands.size())
            arguments.push_back(&operands[next++]);
        std::string call = function + "(";
        if (steps) {
            call += literal(steps->substr(step, arguments.size() - 1)) + ", ";
            step += arguments.size() - 1;
        }
        for (std::size_t i = 0; i < arguments.size(); ++i)
            call += (i ? ", " : "") + *arguments[i];
        out = call + ")";
    }
    return out;
}

std::string parameterMark(std::size_t number) {
    // Appended: GCC 12 at -O3 takes a text put before a temporary ("?" + std::to_string(n)) for
    // an overlapping copy (-Wrestrict), as it does wherever the writer puts a literal before one.
    std::string mark = "?";
    mark += std::to_string(number);
    return mark;
}

std::string wholeDays(const std::string& dayCount) {
    const std::string whole = "CAST(" + dayCount + " AS INTEGER)";
    return "(" + whole + " - (" + dayCount + " < " + whole + "))";
}

}  // namespace ora
