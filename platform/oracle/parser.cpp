// Recursive-descent parser of the Oracle dialect the module's statements use: queries with joins,
// subqueries, compound selects and analytic functions; DML; the DDL of the schemas; the
// statements of anonymous blocks, procedure calls, DML, COMMIT and ROLLBACK. This file reads the
// names and the text of the statement; the grammar's parts are parsed in the parser_*.cpp files.
#include "platform/oracle/parser.h"

#include <set>

#include "platform/oracle/parser_impl.h"

namespace ora {

bool Parser::isReserved(const std::string& word) {
    static const std::set<std::string> words = {
        "FROM",   "WHERE", "GROUP", "ORDER", "HAVING",  "UNION",   "MINUS",    "INTERSECT",
        "ON",     "JOIN",  "INNER", "LEFT",  "RIGHT",   "FULL",    "CROSS",    "AND",
        "OR",     "NOT",   "IS",    "IN",    "LIKE",    "BETWEEN", "THEN",     "WHEN",
        "ELSE",   "END",   "AS",    "BY",    "INTO",    "VALUES",  "SET",      "FOR",
        "WITH",   "ASC",   "DESC",  "NULLS", "USING",   "SELECT",  "DISTINCT", "ALL",
        "ESCAPE", "CASE",  "NULL",  "OUTER", "NATURAL", "CONNECT", "START",    "PRIOR"};
    return words.count(word) != 0;
}

bool Parser::atIdentifier() const {
    const Token& t = peek();
    return t.type == TokenType::QuotedName || (t.type == TokenType::Word && !isReserved(t.text));
}

std::string Parser::identifier(int code, const char* message) {
    if (!atIdentifier())
        fail(code, message);
    return take().text;
}

std::vector<std::string> Parser::qualifiedName(int code, const char* message) {
    std::vector<std::string> parts{identifier(code, message)};
    while (at(".") && (peek(1).type == TokenType::Word || peek(1).type == TokenType::QuotedName)) {
        take();
        parts.push_back(take().text);
    }
    return parts;
}

std::vector<std::string> Parser::identifierList() {
    std::vector<std::string> names;
    do
        names.push_back(identifier());
    while (accept(","));
    expectClose();
    return names;
}

std::string Parser::textFrom(std::size_t firstToken) const {
    const std::size_t begin = tokens_[firstToken].offset;
    const std::size_t end = peek().type == TokenType::End ? sql_.size() : peek().offset;
    return sql_.substr(begin, end - begin);
}

Error nestingTooDeep() {
    return Error(3095, "expression level is too deep, maximum " + std::to_string(kMaximumNesting));
}

Statement parseStatement(const std::string& sql) {
    Parser parser(sql);
    return parser.statement();
}

Statement parseBlockStatement(const std::string& sql, int firstLine, int firstColumn) {
    Parser parser(sql);
    return parser.blockUnit(firstLine, firstColumn);
}

Error blockCompileError(const std::string& place, const std::string& failure) {
    return Error(6550, place + ":\n" + failure);
}

}  // namespace ora
