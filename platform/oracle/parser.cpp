// Recursive-descent parser of the Oracle dialect the module's statements use: queries with joins,
// subqueries, compound selects and analytic functions; DML; the DDL of the schemas; anonymous
// blocks of procedure calls, DML, COMMIT and ROLLBACK.
#include "platform/oracle/parser.h"

#include <charconv>
#include <set>

#include "platform/oracle/formats.h"
#include "platform/oracle/lexer.h"
#include "platform/oracle/server.h"

namespace ora {

namespace {

const std::set<std::string>& reservedWords() {
    static const std::set<std::string> words = {
        "FROM",   "WHERE", "GROUP", "ORDER", "HAVING",  "UNION",   "MINUS",    "INTERSECT",
        "ON",     "JOIN",  "INNER", "LEFT",  "RIGHT",   "FULL",    "CROSS",    "AND",
        "OR",     "NOT",   "IS",    "IN",    "LIKE",    "BETWEEN", "THEN",     "WHEN",
        "ELSE",   "END",   "AS",    "BY",    "INTO",    "VALUES",  "SET",      "FOR",
        "WITH",   "ASC",   "DESC",  "NULLS", "USING",   "SELECT",  "DISTINCT", "ALL",
        "ESCAPE", "CASE",  "NULL",  "OUTER", "NATURAL", "CONNECT", "START",    "PRIOR"};
    return words;
}

// How deep a statement nests: each expression, query and block inside another counts a level; the
// terms of a chain of operators are side by side, and count none.
constexpr int kMaximumDepth = 255;

class Parser {
  public:
    explicit Parser(const std::string& sql) : sql_(sql), tokens_(tokenize(sql)) {}

    Statement statement() {
        Statement st = statementAt();
        accept(";");
        if (peek().type != TokenType::End)
            fail(933, "SQL command not properly ended");
        return st;
    }

  private:
    const std::string& sql_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;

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
                parser_.fail(
                    3095, "expression level is too deep, maximum " + std::to_string(kMaximumDepth));
        }

      private:
        Parser& parser_;
        int levels_ = 0;
    };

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

    bool atIdentifier() const {
        const Token& t = peek();
        return t.type == TokenType::QuotedName ||
               (t.type == TokenType::Word && !reservedWords().count(t.text));
    }
    std::string identifier(int code = 904, const char* message = "invalid identifier") {
        if (!atIdentifier())
            fail(code, message);
        return take().text;
    }
    std::vector<std::string> qualifiedName(int code = 903,
                                           const char* message = "invalid table name") {
        std::vector<std::string> parts{identifier(code, message)};
        while (at(".") &&
               (peek(1).type == TokenType::Word || peek(1).type == TokenType::QuotedName)) {
            take();
            parts.push_back(take().text);
        }
        return parts;
    }
    std::string textFrom(std::size_t firstToken) const {
        const std::size_t begin = tokens_[firstToken].offset;
        const std::size_t end = peek().type == TokenType::End ? sql_.size() : peek().offset;
        return sql_.substr(begin, end - begin);
    }

    Statement statementAt() {
        Statement st;
        const std::size_t first = pos_;
        const Token& t = peek();
        if (t.type == TokenType::End)
            return st;
        if (at("SELECT") || at("WITH") || at("(")) {
            st.type = StatementType::Select;
            st.select = query();
            if (accept("FOR")) {
                expectKeyword("UPDATE");
                skipForUpdate();
            }
        } else if (accept("INSERT")) {
            st.type = StatementType::Insert;
            st.insert = insert();
        } else if (accept("UPDATE")) {
            st.type = StatementType::Update;
            st.update = update();
        } else if (accept("DELETE")) {
            st.type = StatementType::Delete;
            st.del = del();
        } else if (accept("CREATE")) {
            create(st);
        } else if (accept("DROP")) {
            st.type = StatementType::Drop;
            st.drop = std::make_unique<Drop>();
            if (!(at("TABLE") || at("INDEX") || at("SEQUENCE") || at("VIEW")))
                fail(950, "invalid DROP option");
            st.drop->objectKind = take().text;
            st.drop->name = qualifiedName();
            if (st.drop->objectKind == "TABLE" && accept("CASCADE")) {
                expectKeyword("CONSTRAINTS");
                st.drop->cascadeConstraints = true;
            }
            accept("PURGE");
        } else if (accept("COMMIT")) {
            st.type = StatementType::Commit;
            accept("WORK");
        } else if (accept("ROLLBACK")) {
            st.type = StatementType::Rollback;
            accept("WORK");
        } else if (at("BEGIN") || at("DECLARE")) {
            st.type = StatementType::Block;
            st.block = block();
        } else if (at("SET") && at("ROLE", 1)) {
            st.type = StatementType::SetRole;
            while (peek().type != TokenType::End && !at(";"))
                take();
        } else if (accept("ALTER")) {
            expectKeyword("SESSION");
            expectKeyword("SET");
            st.type = StatementType::AlterSession;
            st.setting = identifier();
            expect("=", 905, "missing keyword");
            const Token& v = take();
            st.settingValue = v.text;
        } else {
            fail(900, "invalid SQL statement");
        }
        st.text = textFrom(first);
        return st;
    }

    void skipForUpdate() {
        if (accept("OF")) {
            qualifiedName(904, "invalid identifier");
            while (accept(","))
                qualifiedName(904, "invalid identifier");
        }
        if (!accept("NOWAIT") && accept("WAIT"))
            take();
    }

    // ---- blocks

    std::unique_ptr<Block> block() {
        Nesting nesting(*this);
        if (at("DECLARE"))
            fail(6550, "line 1, column 1: PLS-00103: declarations are not supported");
        expectKeyword("BEGIN");
        auto b = std::make_unique<Block>();
        while (!at("END")) {
            if (peek().type == TokenType::End)
                fail(6550, "line 1, column 1: PLS-00103: END expected");
            b->statements.push_back(blockStatement());
            expect(";", 6550, "line 1, column 1: PLS-00103: ';' expected");
        }
        take();
        if (atIdentifier())
            take();
        return b;
    }

    Statement blockStatement() {
        if (at("BEGIN")) {
            Statement st;
            const std::size_t first = pos_;
            st.type = StatementType::Block;
            st.block = block();
            st.text = textFrom(first);
            return st;
        }
        if (at("NULL")) {
            take();
            Statement st;
            st.type = StatementType::Null;
            return st;
        }
        if (at("SELECT") || at("INSERT") || at("UPDATE") || at("DELETE") || at("COMMIT") ||
            at("ROLLBACK")) {
            Statement st = statementAt();
            if (st.type == StatementType::Select)
                fail(6550,
                     "line 1, column 1: PLS-00428: an INTO clause is expected in this SELECT "
                     "statement");
            return st;
        }
        Statement st;
        const std::size_t first = pos_;
        st.type = StatementType::Call;
        auto call = std::make_unique<Expr>();
        call->offset = peek().offset;
        call->type = ExprType::Call;
        call->name = qualifiedName(6550, "line 1, column 1: PLS-00103: a statement was expected");
        if (accept("(")) {
            if (!at(")")) {
                do
                    call->args.push_back(expression());
                while (accept(","));
            }
            expectClose();
        }
        st.call = std::move(call);
        st.text = textFrom(first);
        return st;
    }

    // ---- DML

    std::unique_ptr<Insert> insert() {
        expectKeyword("INTO");
        auto ins = std::make_unique<Insert>();
        ins->table = qualifiedName();
        if (atIdentifier())
            take();  // alias
        if (at("(") && !at("SELECT", 1)) {
            take();
            do
                ins->columns.push_back(identifier());
            while (accept(","));
            expectClose();
        }
        if (accept("VALUES")) {
            expectOpen();
            do
                ins->values.push_back(expression());
            while (accept(","));
            expectClose();
        } else if (at("SELECT") || at("(") || at("WITH")) {
            ins->query = query();
        } else {
            fail(926, "missing VALUES keyword");
        }
        return ins;
    }

    std::unique_ptr<Update> update() {
        auto up = std::make_unique<Update>();
        up->table = qualifiedName();
        if (atIdentifier())
            up->alias = take().text;
        expect("SET", 971, "missing SET keyword");
        do {
            std::vector<std::string> column = qualifiedName(904, "invalid identifier");
            expect("=", 927, "missing equal sign");
            up->set.emplace_back(column.back(), expression());
        } while (accept(","));
        if (accept("WHERE"))
            up->where = expression();
        return up;
    }

    std::unique_ptr<Delete> del() {
        auto d = std::make_unique<Delete>();
        accept("FROM");
        d->table = qualifiedName();
        if (atIdentifier())
            d->alias = take().text;
        if (accept("WHERE"))
            d->where = expression();
        return d;
    }

    // ---- DDL

    void create(Statement& st) {
        bool orReplace = false;
        if (accept("OR")) {
            expectKeyword("REPLACE");
            orReplace = true;
        }
        const bool temporary = accept("GLOBAL");
        if (temporary) {
            expectKeyword("TEMPORARY");
            if (!at("TABLE"))
                fail(901, "invalid CREATE command");
        }
        if (accept("TABLE")) {
            st.type = StatementType::CreateTable;
            st.createTable = createTable(temporary);
        } else if (at("INDEX") || at("UNIQUE")) {
            st.type = StatementType::CreateIndex;
            auto ix = std::make_unique<CreateIndex>();
            ix->unique = accept("UNIQUE");
            expectKeyword("INDEX");
            ix->index = qualifiedName(953, "invalid index name");
            expectKeyword("ON");
            ix->table = qualifiedName();
            expectOpen();
            do {
                OrderItem item;
                item.expr = expression();
                if (accept("DESC"))
                    item.descending = true;
                else
                    accept("ASC");
                ix->columns.push_back(std::move(item));
            } while (accept(","));
            expectClose();
            skipPhysicalAttributes();
            st.createIndex = std::move(ix);
        } else if (accept("SEQUENCE")) {
            st.type = StatementType::CreateSequence;
            auto sq = std::make_unique<CreateSequence>();
            sq->sequence = qualifiedName(2277, "invalid sequence name");
            while (peek().type == TokenType::Word) {
                if (accept("START")) {
                    expectKeyword("WITH");
                    sq->start = sequenceParameter("START WITH");
                } else if (accept("INCREMENT")) {
                    expectKeyword("BY");
                    sq->increment = sequenceParameter("INCREMENT");
                } else if (accept("MINVALUE")) {
                    sq->minimum = sequenceParameter("MINVALUE");
                } else if (accept("MAXVALUE")) {
                    sq->maximum = sequenceParameter("MAXVALUE");
                } else if (accept("NOMINVALUE")) {
                    sq->minimum.reset();
                } else if (accept("NOMAXVALUE")) {
                    sq->maximum.reset();
                } else if (accept("CYCLE")) {
                    sq->cycle = true;
                } else if (accept("NOCYCLE")) {
                    sq->cycle = false;
                } else if (accept("CACHE")) {
                    sq->cache = signedNumber();
                } else if (accept("NOCACHE")) {
                    sq->cache = 0;
                } else if (accept("NOORDER") || accept("ORDER")) {
                } else {
                    fail(933, "SQL command not properly ended");
                }
            }
            st.createSequence = std::move(sq);
        } else if (accept("VIEW") || (accept("FORCE") && (expectKeyword("VIEW"), true))) {
            st.type = StatementType::CreateView;
            auto v = std::make_unique<CreateView>();
            v->orReplace = orReplace;
            v->view = qualifiedName();
            expectKeyword("AS");
            v->query = query();
            st.createView = std::move(v);
        } else {
            fail(901, "invalid CREATE command");
        }
    }

    double signedNumber() {
        bool negative = accept("-");
        if (peek().type != TokenType::Number)
            fail(1722, "invalid number");
        const double value = readDecimalLiteral(take().text);
        return negative ? -value : value;
    }

    // A number of a sequence's definition: 28 digits at most before the point, as Oracle keeps
    // them.
    double sequenceParameter(const std::string& parameter) {
        const std::string literal = peek(at("-") ? 1 : 0).text;
        const double value = signedNumber();
        // The power of ten of the literal's first significant digit.
        const std::size_t exponent = std::min(literal.find_first_of("eE"), literal.size());
        const std::size_t point = std::min(literal.find('.'), exponent);
        const std::size_t first = literal.find_first_of("123456789");
        if (first >= exponent)
            return value;
        long long power = first < point ? static_cast<long long>(point - first) - 1
                                        : -static_cast<long long>(first - point);
        if (exponent < literal.size()) {
            const std::size_t digits = literal.find_first_of("0123456789", exponent);
            long long shift = 0;
            std::from_chars(literal.data() + digits, literal.data() + literal.size(), shift);
            power += literal[exponent + 1] == '-' ? -shift : shift;
        }
        if (power >= 28)
            fail(4003, "the sequence parameter " + parameter +
                           " exceeds maximum size allowed (28 digits)");
        return value;
    }

    void skipPhysicalAttributes() {
        while (peek().type == TokenType::Word || peek().type == TokenType::Number || at("(") ||
               at(")")) {
            if (at("(")) {
                int depth = 0;
                do {
                    if (at("("))
                        ++depth;
                    if (at(")"))
                        --depth;
                    take();
                } while (depth > 0 && peek().type != TokenType::End);
            } else {
                if (at(")"))
                    fail(933, "SQL command not properly ended");
                take();
            }
        }
    }

    std::unique_ptr<CreateTable> createTable(bool temporary) {
        auto ct = std::make_unique<CreateTable>();
        ct->table = qualifiedName();
        ct->temporary = temporary;
        expectOpen();
        do {
            if (at("CONSTRAINT") || at("PRIMARY") || at("FOREIGN") || at("UNIQUE") || at("CHECK")) {
                ct->constraints.push_back(tableConstraint({}));
            } else {
                columnDef(*ct);
            }
        } while (accept(","));
        expectClose();
        if (temporary) {
            // Rows that a commit deletes are not kept apart: only session-long rows are offered.
            expectKeyword("ON");
            expectKeyword("COMMIT");
            if (!accept("PRESERVE"))
                fail(14451, "unsupported feature with temporary table");
            expectKeyword("ROWS");
        }
        skipPhysicalAttributes();
        return ct;
    }

    void columnDef(CreateTable& ct) {
        ColumnDef col;
        col.name = identifier();
        if (peek().type != TokenType::Word)
            fail(902, "invalid datatype");
        col.type = take().text;
        if (col.type == "LONG" && accept("RAW"))
            col.type = "LONG RAW";
        if (col.type == "DOUBLE" && accept("PRECISION"))
            col.type = "FLOAT";
        if (accept("(")) {
            if (accept("*"))
                col.length = 38;
            else
                col.length = static_cast<int>(signedNumber());
            if (!accept("BYTE"))
                accept("CHAR");
            if (accept(","))
                col.scale = static_cast<int>(signedNumber());
            expectClose();
        }
        static const std::set<std::string> types = {
            "NUMBER",   "NUMERIC", "DECIMAL",   "INTEGER", "INT",   "SMALLINT", "FLOAT",
            "VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR",    "NCHAR", "DATE",     "TIMESTAMP",
            "BLOB",     "CLOB",    "NCLOB",     "RAW",     "LONG",  "LONG RAW"};
        if (!types.count(col.type))
            fail(902, "invalid datatype");
        for (;;) {
            if (accept("DEFAULT")) {
                col.defaultValue = expression();
            } else if (accept("NOT")) {
                expectKeyword("NULL");
                col.notNull = true;
            } else if (accept("NULL")) {
            } else if (at("CONSTRAINT") || at("PRIMARY") || at("UNIQUE") || at("CHECK") ||
                       at("REFERENCES")) {
                ct.constraints.push_back(tableConstraint(col.name));
            } else {
                break;
            }
        }
        ct.columns.push_back(std::move(col));
    }

    // A constraint of the table, or of the column `column` when it is given.
    TableConstraint tableConstraint(const std::string& column) {
        TableConstraint c{};
        if (accept("CONSTRAINT"))
            c.name = identifier();
        if (accept("NOT")) {
            fail(2253, "constraint specification not allowed here");
        }
        auto columnList = [&]() {
            if (!column.empty() && !at("(")) {
                c.columns = {column};
                return;
            }
            expectOpen();
            do
                c.columns.push_back(identifier());
            while (accept(","));
            expectClose();
        };
        if (accept("PRIMARY")) {
            expectKeyword("KEY");
            c.kind = TableConstraint::PrimaryKey;
            columnList();
        } else if (accept("UNIQUE")) {
            c.kind = TableConstraint::Unique;
            columnList();
        } else if (accept("CHECK")) {
            c.kind = TableConstraint::Check;
            expectOpen();
            c.check = expression();
            expectClose();
        } else if (at("FOREIGN") || at("REFERENCES")) {
            c.kind = TableConstraint::ForeignKey;
            if (accept("FOREIGN")) {
                expectKeyword("KEY");
                expectOpen();
                do
                    c.columns.push_back(identifier());
                while (accept(","));
                expectClose();
            } else {
                c.columns = {column};
            }
            expectKeyword("REFERENCES");
            c.refTable = qualifiedName();
            if (accept("(")) {
                do
                    c.refColumns.push_back(identifier());
                while (accept(","));
                expectClose();
            }
            if (accept("ON")) {
                expectKeyword("DELETE");
                if (accept("CASCADE"))
                    c.onDelete = "CASCADE";
                else if (accept("SET")) {
                    expectKeyword("NULL");
                    c.onDelete = "SET NULL";
                } else {
                    fail(905, "missing keyword");
                }
            }
        } else {
            fail(902, "invalid datatype");
        }
        while (accept("ENABLE") || accept("DISABLE") || accept("DEFERRABLE") ||
               accept("NOVALIDATE") || accept("VALIDATE")) {
        }
        if (accept("USING")) {
            expectKeyword("INDEX");
            while (peek().type == TokenType::Word && !at("CONSTRAINT") && !at("PRIMARY") &&
                   !at("FOREIGN") && !at("UNIQUE") && !at("CHECK") && !at("NOT") &&
                   !at("DEFAULT") && !at("REFERENCES")) {
                take();
                if (peek().type == TokenType::Word || peek().type == TokenType::Number)
                    take();
            }
        }
        return c;
    }

    // ---- queries

    std::unique_ptr<Select> query() {
        Nesting nesting(*this);
        std::unique_ptr<Select> head = queryTerm();
        for (;;) {
            nesting.deeper();
            std::string op;
            if (accept("UNION"))
                op = accept("ALL") ? "UNION ALL" : "UNION";
            else if (accept("MINUS"))
                op = "EXCEPT";
            else if (accept("INTERSECT"))
                op = "INTERSECT";
            else
                break;
            head->compound.emplace_back(op, queryTerm());
        }
        if (accept("ORDER")) {
            expect("BY", 924, "missing BY keyword");
            head->orderBy = orderList();
        }
        return head;
    }

    std::unique_ptr<Select> queryTerm() {
        if (accept("(")) {
            std::unique_ptr<Select> inner = query();
            expectClose();
            if (!inner->compound.empty() || !inner->orderBy.empty()) {
                auto wrap = std::make_unique<Select>();
                SelectItem all;
                all.expr = std::make_unique<Expr>();
                all.expr->type = ExprType::Star;
                wrap->items.push_back(std::move(all));
                FromItem from;
                from.query = std::move(inner);
                wrap->from.push_back(std::move(from));
                return wrap;
            }
            return inner;
        }
        expectKeyword("SELECT");
        auto s = std::make_unique<Select>();
        if (accept("DISTINCT") || accept("UNIQUE"))
            s->distinct = true;
        else
            accept("ALL");
        do
            s->items.push_back(selectItem());
        while (accept(","));
        expect("FROM", 923, "FROM keyword not found where expected");
        do
            fromItems(*s);
        while (accept(","));
        if (accept("WHERE"))
            s->where = expression();
        if (accept("GROUP")) {
            expect("BY", 924, "missing BY keyword");
            do
                s->groupBy.push_back(expression());
            while (accept(","));
        }
        if (accept("HAVING"))
            s->having = expression();
        return s;
    }

    SelectItem selectItem() {
        SelectItem item;
        const std::size_t first = pos_;
        if (at("*")) {
            take();
            item.expr = std::make_unique<Expr>();
            item.expr->type = ExprType::Star;
            return item;
        }
        if (peek().type == TokenType::Word && at(".", 1) && at("*", 2)) {
            item.expr = std::make_unique<Expr>();
            item.expr->type = ExprType::Star;
            item.expr->name = {take().text};
            take();
            take();
            return item;
        }
        item.expr = expression();
        item.heading = headingOf(first, pos_);
        if (accept("AS")) {
            item.alias = identifier();
        } else if (atIdentifier()) {
            item.alias = take().text;
        }
        if (!item.alias.empty())
            item.heading = item.alias;
        return item;
    }

    // The column name Oracle gives an expression: its text upper-cased without blanks.
    std::string headingOf(std::size_t first, std::size_t last) const {
        if (last == first + 1 && tokens_[first].type == TokenType::QuotedName)
            return tokens_[first].text;
        if (tokens_[last - 1].type == TokenType::Word &&
            (last == first + 1 || tokens_[last - 2].is(".")))
            return tokens_[last - 1].text;
        if (tokens_[last - 1].type == TokenType::QuotedName && last >= first + 2 &&
            tokens_[last - 2].is("."))
            return tokens_[last - 1].text;
        std::string heading;
        for (std::size_t i = first; i < last; ++i) {
            const Token& t = tokens_[i];
            if (t.type == TokenType::String)
                heading += "'" + t.text + "'";
            else if (t.type == TokenType::QuotedName)
                heading += "\"" + t.text + "\"";
            else if (t.type == TokenType::Bind)
                heading += ":" + t.text;
            else
                heading += t.text;
        }
        return heading.substr(0, 30);
    }

    void fromItems(Select& s) {
        s.from.push_back(fromItem(""));
        for (;;) {
            std::string join;
            if (accept("JOIN"))
                join = "JOIN";
            else if (at("INNER") && at("JOIN", 1)) {
                take();
                take();
                join = "JOIN";
            } else if (at("LEFT") || at("RIGHT") || at("FULL")) {
                join = take().text;
                accept("OUTER");
                expectKeyword("JOIN");
                join += " JOIN";
            } else if (at("CROSS")) {
                take();
                expectKeyword("JOIN");
                join = "CROSS JOIN";
            } else {
                break;
            }
            FromItem item = fromItem(join);
            if (join != "CROSS JOIN") {
                expectKeyword("ON");
                item.on = expression();
            }
            s.from.push_back(std::move(item));
        }
    }

    FromItem fromItem(const std::string& join) {
        FromItem item;
        item.join = join;
        if (accept("(")) {
            item.query = query();
            expectClose();
        } else {
            item.table = qualifiedName();
        }
        if (atIdentifier())
            item.alias = take().text;
        return item;
    }

    std::vector<OrderItem> orderList() {
        std::vector<OrderItem> items;
        do {
            OrderItem item;
            item.expr = expression();
            if (accept("DESC"))
                item.descending = true;
            else
                accept("ASC");
            if (accept("NULLS")) {
                if (accept("FIRST"))
                    item.nulls = 1;
                else if (accept("LAST"))
                    item.nulls = 2;
                else
                    fail(905, "missing keyword");
            }
            items.push_back(std::move(item));
        } while (accept(","));
        return items;
    }

    // ---- expressions, by precedence: OR, AND, NOT, comparison, concatenation/additive,
    // multiplicative, unary

    ExprPtr node(ExprType type, std::string text = {}) {
        auto e = std::make_unique<Expr>();
        e->type = type;
        e->text = std::move(text);
        e->offset = peek().offset;
        return e;
    }
    ExprPtr binary(std::string op, ExprPtr left, ExprPtr right) {
        auto e = std::make_unique<Expr>();
        e->type = ExprType::Binary;
        e->text = std::move(op);
        e->offset = left->offset;
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        return e;
    }

    // A chain of the operators of one precedence level over the operands `next` parses: one
    // node however long, so that its length adds no depth.
    ExprPtr chain(std::initializer_list<const char*> ops, ExprPtr (Parser::*next)()) {
        ExprPtr first = (this->*next)();
        const auto acceptOperator = [&]() -> const char* {
            for (const char* op : ops)
                if (accept(op))
                    return op;
            return nullptr;
        };
        const char* op = acceptOperator();
        if (!op)
            return first;
        auto e = std::make_unique<Expr>();
        e->type = ExprType::Chain;
        e->offset = first->offset;
        e->args.push_back(std::move(first));
        do {
            e->operators.emplace_back(op);
            e->args.push_back((this->*next)());
        } while ((op = acceptOperator()));
        return e;
    }

  public:
    ExprPtr expression() {
        Nesting nesting(*this);
        return chain({"OR"}, &Parser::conjunction);
    }

  private:
    ExprPtr conjunction() { return chain({"AND"}, &Parser::negation); }

    ExprPtr negation() {
        if (at("NOT")) {
            Nesting nesting(*this);
            ExprPtr e = node(ExprType::Unary, "NOT");
            take();
            e->args.push_back(negation());
            return e;
        }
        return comparison();
    }

    ExprPtr comparison() {
        if (at("EXISTS")) {
            ExprPtr e = node(ExprType::Exists);
            take();
            expectOpen();
            e->query = query();
            expectClose();
            return e;
        }
        Nesting nesting(*this, false);
        ExprPtr left = additive();
        for (;;) {
            nesting.deeper();
            static const char* const ops[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
            bool matched = false;
            for (const char* op : ops) {
                if (at(op)) {
                    take();
                    std::string name = op;
                    if (name == "!=" || name == "^=")
                        name = "<>";
                    if (at("ANY") || at("SOME") || at("ALL"))
                        fail(900, "invalid SQL statement");
                    left = binary(name, std::move(left), additive());
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
            const bool negated = at("NOT") && (at("IN", 1) || at("LIKE", 1) || at("BETWEEN", 1));
            if (negated)
                take();
            if (accept("IS")) {
                ExprPtr e = node(ExprType::IsNull);
                e->negated = accept("NOT");
                expectKeyword("NULL");
                e->args.push_back(std::move(left));
                left = std::move(e);
            } else if (accept("IN")) {
                ExprPtr e = node(ExprType::In);
                e->negated = negated;
                e->args.push_back(std::move(left));
                expectOpen();
                if (at("SELECT") || at("WITH")) {
                    e->query = query();
                } else {
                    do
                        e->args.push_back(expression());
                    while (accept(","));
                }
                expectClose();
                left = std::move(e);
            } else if (accept("LIKE")) {
                ExprPtr e = node(ExprType::Like);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->args.push_back(additive());
                if (accept("ESCAPE"))
                    e->args.push_back(additive());
                left = std::move(e);
            } else if (accept("BETWEEN")) {
                ExprPtr e = node(ExprType::Between);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->args.push_back(additive());
                expectKeyword("AND");
                e->args.push_back(additive());
                left = std::move(e);
            } else {
                break;
            }
        }
        return left;
    }

    ExprPtr additive() { return chain({"+", "-", "||"}, &Parser::multiplicative); }

    ExprPtr multiplicative() { return chain({"*", "/"}, &Parser::unary); }

    ExprPtr unary() {
        if (at("-") || at("+")) {
            Nesting nesting(*this);
            ExprPtr e = node(ExprType::Unary, take().text);
            e->args.push_back(unary());
            return e;
        }
        return primary();
    }

    ExprPtr primary() {
        const Token& t = peek();
        switch (t.type) {
            case TokenType::Number: {
                ExprPtr e = node(ExprType::Number, take().text);
                return e;
            }
            case TokenType::String: {
                ExprPtr e = node(t.text.empty() ? ExprType::Null : ExprType::String, t.text);
                take();
                return e;
            }
            case TokenType::Bind: {
                ExprPtr e = node(ExprType::Bind, t.text);
                take();
                return e;
            }
            case TokenType::End:
                fail(936, "missing expression");
            default:
                break;
        }
        if (accept("(")) {
            if (at("SELECT") || at("WITH")) {
                ExprPtr e = node(ExprType::Subquery);
                e->query = query();
                expectClose();
                return e;
            }
            ExprPtr inner = expression();
            expectClose();
            return inner;
        }
        if (at("NULL")) {
            ExprPtr e = node(ExprType::Null);
            take();
            return e;
        }
        if (at("CASE"))
            return caseExpression();
        if (t.type == TokenType::Symbol ||
            (t.type == TokenType::Word && reservedWords().count(t.text)))
            fail(936, "missing expression");
        ExprPtr e = node(ExprType::Name);
        e->name.push_back(take().text);
        while (at(".") &&
               (peek(1).type == TokenType::Word || peek(1).type == TokenType::QuotedName)) {
            take();
            e->name.push_back(take().text);
        }
        if (at("(")) {
            take();
            e->type = ExprType::Call;
            if (e->name.size() == 1 && e->name[0] == "TRIM")
                return trimCall(std::move(e));
            if (at("*")) {
                // Only COUNT counts rows: "*" is no argument of any other function.
                if (e->name.size() != 1 || e->name[0] != "COUNT")
                    fail(936, "missing expression");
                take();
                e->star = true;
            } else if (!at(")")) {
                if (accept("DISTINCT"))
                    e->distinct = true;
                else
                    accept("ALL");
                do
                    e->args.push_back(expression());
                while (accept(","));
            }
            expectClose();
            if (accept("OVER"))
                e->over = windowSpec();
        }
        return e;
    }

    // TRIM([LEADING|TRAILING|BOTH] [chars] FROM text) or TRIM(text)
    ExprPtr trimCall(ExprPtr e) {
        std::string side = "BOTH";
        if (at("LEADING") || at("TRAILING") || at("BOTH"))
            side = take().text;
        ExprPtr first;
        if (!at("FROM"))
            first = expression();
        if (accept("FROM")) {
            ExprPtr text = expression();
            e->args.push_back(std::move(text));
            if (first)
                e->args.push_back(std::move(first));
        } else {
            if (!first)
                fail(936, "missing expression");
            e->args.push_back(std::move(first));
        }
        e->text = side;
        expectClose();
        return e;
    }

    std::unique_ptr<WindowSpec> windowSpec() {
        expectOpen();
        auto w = std::make_unique<WindowSpec>();
        if (accept("PARTITION")) {
            expect("BY", 924, "missing BY keyword");
            do
                w->partition.push_back(expression());
            while (accept(","));
        }
        if (accept("ORDER")) {
            expect("BY", 924, "missing BY keyword");
            w->order = orderList();
        }
        if (at("ROWS") || at("RANGE")) {
            auto frame = std::make_unique<WindowFrame>();
            frame->unit = take().text;
            if (accept("BETWEEN")) {
                frame->start = frameBound();
                expectKeyword("AND");
                frame->end = frameBound();
            } else {
                frame->start = frameBound();
            }
            w->frame = std::move(frame);
        }
        expectClose();
        return w;
    }

    FrameBound frameBound() {
        FrameBound bound;
        if (accept("UNBOUNDED")) {
            if (accept("PRECEDING"))
                bound.kind = FrameBound::UnboundedPreceding;
            else if (accept("FOLLOWING"))
                bound.kind = FrameBound::UnboundedFollowing;
            else
                fail(905, "missing keyword");
        } else if (accept("CURRENT")) {
            expectKeyword("ROW");
        } else {
            // An offset is a constant: a number or a bind variable.
            const TokenType type = peek().type;
            if (type != TokenType::Number && type != TokenType::Bind)
                fail(905, "missing keyword");
            bound.offset = primary();
            if (accept("PRECEDING"))
                bound.kind = FrameBound::Preceding;
            else if (accept("FOLLOWING"))
                bound.kind = FrameBound::Following;
            else
                fail(905, "missing keyword");
        }
        return bound;
    }

    ExprPtr caseExpression() {
        ExprPtr e = node(ExprType::Case);
        take();
        if (!at("WHEN"))
            e->args.push_back(expression());
        else
            e->args.push_back(nullptr);
        while (accept("WHEN")) {
            e->args.push_back(expression());
            expectKeyword("THEN");
            e->args.push_back(expression());
        }
        if (e->args.size() < 3)
            fail(905, "missing keyword");
        if (accept("ELSE"))
            e->args.push_back(expression());
        expectKeyword("END");
        return e;
    }
};

}  // namespace

Statement parseStatement(const std::string& sql) {
    Parser parser(sql);
    return parser.statement();
}

}  // namespace ora
