// The recursive-descent parser's state and its parts, shared by the files that parse statements
// (parser_statements.cpp), definitions (parser_definitions.cpp), queries (parser_queries.cpp) and
// expressions (parser_expressions.cpp); parser.cpp reads its names and tokens.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/oracle/ast.h"
#include "platform/oracle/lexer.h"
#include "platform/oracle/parser.h"
#include "platform/oracle/server.h"

namespace ora {

class Parser {
  public:
    explicit Parser(const std::string& sql) : sql_(sql), tokens_(tokenize(sql)) {}

    // The whole text: one statement, or none, and at most a ";" after it.
    Statement statement();
    // The whole text: a statement of a block, or the END that closes one; the text begins at
    // `firstLine` and `firstColumn` of the block's.
    Statement blockUnit(int firstLine, int firstColumn);

  private:
    // How deep a statement nests: each expression, query and block inside another counts a level;
    // the terms of a chain of operators are side by side, and count none.
    static constexpr int kMaximumDepth = kMaximumNesting;

    const std::string& sql_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    int firstLine_ = 1, firstColumn_ = 1;  // where the text begins in a block's (blockUnit)

    // The levels one parsing function adds, given back when it returns.
    class Nesting {
      public:
        // An expression, query or block is a level; a comparison adds one for each operator it
        // meets, and a query one for each set operator.
        explicit Nesting(Parser& parser, bool level = true) : parser_(parser) {
            if (level)
                deeper();
        }
        ~Nesting() { parser_.depth_ -= levels_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        void deeper() {
            ++levels_;
            if (++parser_.depth_ > kMaximumDepth)
                throw nestingTooDeep();
        }

      private:
        Parser& parser_;
        int levels_ = 0;
    };

    // ---- tokens and names (parser.cpp)

    const Token& peek(std::size_t ahead = 0) const {
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    const Token& take() {
        const Token& t = tokens_[pos_];
        if (pos_ + 1 < tokens_.size())
            ++pos_;
        return t;
    }
    bool at(const char* word, std::size_t ahead = 0) const { return peek(ahead).is(word); }
    bool accept(const char* word) {
        if (!at(word))
            return false;
        take();
        return true;
    }
    [[noreturn]] void fail(int code, const std::string& message) const {
        throw Error(code, message);
    }
    void expect(const char* word, int code, const char* message) {
        if (!accept(word))
            fail(code, message);
    }
    void expectKeyword(const char* word) { expect(word, 905, "missing keyword"); }
    void expectClose() { expect(")", 907, "missing right parenthesis"); }
    void expectOpen() { expect("(", 906, "missing left parenthesis"); }

    // A word that the dialect keeps for itself: no name, and no expression begins with most.
    static bool isReserved(const std::string& word);
    bool atIdentifier() const;
    std::string identifier(int code = 904, const char* message = "invalid identifier");
    std::vector<std::string> qualifiedName(int code = 903,
                                           const char* message = "invalid table name");
    // Names up to the ")" that closes their list, the "(" already read: a, b, c)
    std::vector<std::string> identifierList();
    // The statement's text from the token `firstToken` up to the current one.
    std::string textFrom(std::size_t firstToken) const;

    // ---- statements, blocks and DML (parser_statements.cpp)

    Statement statementAt();
    void skipForUpdate();
    Statement blockStatement();
    // A PL/SQL error at `offset` of a block's statement.
    [[noreturn]] void failInBlock(std::size_t offset, const char* failure) const;
    std::unique_ptr<Insert> insert();
    std::unique_ptr<Update> update();
    std::unique_ptr<Delete> del();

    // ---- DDL (parser_definitions.cpp)

    void create(Statement& st);
    double signedNumber();
    SequenceNumber sequenceParameter(const std::string& parameter);
    void skipPhysicalAttributes();
    std::unique_ptr<CreateTable> createTable(bool temporary);
    // A column or a constraint of a table's definition.
    void tableElement(CreateTable& ct);
    std::unique_ptr<AlterTable> alterTable();
    void dropKeyOptions(AlterTable& alter);
    void columnDef(CreateTable& ct);
    // A column's type: its name, then its length or precision and scale.
    void dataType(ColumnDef& column);
    // A size of a type, a whole number (ORA-02017) from `lowest` to `highest`.
    int typeSize(int lowest, int highest, int code, const char* message);
    // Beyond any length a type takes.
    static constexpr int kMaximumTypeSize = 1000000000;
    TableConstraint tableConstraint(const std::string& column);

    // ---- queries (parser_queries.cpp)

    std::unique_ptr<Select> query();
    std::unique_ptr<Select> queryTerm();
    SelectItem selectItem();
    std::string headingOf(std::size_t first, std::size_t last) const;
    void fromItems(Select& s);
    FromItem fromItem(const std::string& join);
    // An expression to sort by and its direction, ASC unless DESC (an index's key, an ORDER BY's).
    OrderItem sortKey();
    std::vector<OrderItem> orderList();

    // ---- expressions (parser_expressions.cpp)

    ExprPtr node(ExprType type, std::string text = {});
    ExprPtr binary(std::string op, ExprPtr left, ExprPtr right);
    ExprPtr chain(std::initializer_list<const char*> ops, ExprPtr (Parser::*next)());
    ExprPtr expression();
    ExprPtr conjunction();
    ExprPtr negation();
    ExprPtr comparison();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr primary();
    ExprPtr trimCall(ExprPtr e);
    ExprPtr castCall(ExprPtr e);
    ExprPtr dateLiteral();
    std::unique_ptr<WindowSpec> windowSpec();
    FrameBound frameBound();
    ExprPtr caseExpression();
};

}  // namespace ora
