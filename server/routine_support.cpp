// Argument conversions, one-value queries and transactions for the server packages.
#include "server/routine_support.h"

#include <cctype>
#include <charconv>

#include "platform/base/scope_exit.h"

namespace server {

void expectArguments(const Arguments& arguments, std::size_t count, const std::string& routine) {
    if (arguments.size() != count)
        throw ora::Error(
            6553, "PLS-306: wrong number or types of arguments in call to '" + routine + "'");
}

bool numberArgument(const ora::Value& value, double& number) {
    switch (value.kind()) {
        case ora::Kind::Null:
            return false;
        case ora::Kind::Number:
            number = value.number();
            return true;
        case ora::Kind::Text: {
            std::string text(value.text());
            std::size_t first = text.find_first_not_of(' ');
            std::size_t last = text.find_last_not_of(' ');
            if (first == std::string::npos)
                return false;
            text = text.substr(first, last - first + 1);
            const char* begin = text.data();
            const char* end = begin + text.size();
            if (*begin == '+')
                ++begin;
            auto [stop, error] = std::from_chars(begin, end, number);
            if (error != std::errc() || stop != end)
                throw ora::Error(1722, "invalid number");
            return true;
        }
        default:
            throw ora::Error(6502, "PL/SQL: numeric or value error");
    }
}

bool textArgument(const ora::Value& value, std::string& text) {
    switch (value.kind()) {
        case ora::Kind::Null:
            return false;
        case ora::Kind::Text:
            text = value.text();
            return true;
        default:
            throw ora::Error(6502, "PL/SQL: numeric or value error: character string expected");
    }
}

bool dateArgument(const ora::Value& value, ora::Date& date) {
    switch (value.kind()) {
        case ora::Kind::Null:
            return false;
        case ora::Kind::Date:
            date = value.date();
            return true;
        default:
            throw ora::Error(6502, "PL/SQL: numeric or value error: date expected");
    }
}

ora::Value firstValue(ora::Session& session, const std::string& sql, const ora::Binds& binds) {
    auto cursor = session.execute(sql, binds);
    if (!cursor->next())
        return {};
    return cursor->value(0);
}

void allOrNothing(ora::Session& session, const std::function<void()>& work) {
    if (session.inTransaction()) {
        work();
        return;
    }
    session.beginTransaction();
    {
        const ScopeFailure rollback([&session] { session.rollback(); });
        work();
    }
    session.commit();
}

std::string numberText(double number) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, number, std::chars_format::general, 15).ptr;
    return std::string(text, end);
}

std::string sessionUser(ora::Session& session) {
    std::string user = session.user();
    for (char& c : user)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return user;
}

}  // namespace server
