// The statements of the dialect: queries, DML, DROP, COMMIT and ROLLBACK, session settings, and
// the statements of anonymous blocks, procedure calls and DML; CREATE and ALTER TABLE are parsed in
// parser_definitions.cpp.
#include "platform/oracle/parser_impl.h"
#include "platform/oracle/text.h"

namespace ora {

Statement Parser::statement() {
    Statement st = statementAt();
    accept(";");
    if (peek().type != TokenType::End)
        fail(933, "SQL command not properly ended");
    return st;
}

Statement Parser::statementAt() {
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
    } else if (at("SET") && at("ROLE", 1)) {
        st.type = StatementType::SetRole;
        while (peek().type != TokenType::End && !at(";"))
            take();
    } else if (accept("ALTER")) {
        if (accept("TABLE")) {
            st.type = StatementType::AlterTable;
            st.alterTable = alterTable();
        } else {
            expectKeyword("SESSION");
            expectKeyword("SET");
            st.type = StatementType::AlterSession;
            st.setting = identifier();
            expect("=", 905, "missing keyword");
            const Token& v = take();
            st.settingValue = v.text;
        }
    } else {
        fail(900, "invalid SQL statement");
    }
    st.text = textFrom(first);
    return st;
}

void Parser::skipForUpdate() {
    if (accept("OF")) {
        qualifiedName(904, "invalid identifier");
        while (accept(","))
            qualifiedName(904, "invalid identifier");
    }
    if (!accept("NOWAIT") && accept("WAIT"))
        take();
}

Statement Parser::blockUnit(int firstLine, int firstColumn) {
    firstLine_ = firstLine;
    firstColumn_ = firstColumn;
    Statement st;
    if (accept("END")) {
        if (atIdentifier())
            take();
    } else {
        st = blockStatement();
    }
    if (peek().type != TokenType::End)
        failInBlock(peek().offset, "PLS-00103: ';' expected");
    return st;
}

void Parser::failInBlock(std::size_t offset, const char* failure) const {
    throw blockCompileError(lineAndColumn(sql_, offset, firstLine_, firstColumn_), failure);
}

Statement Parser::blockStatement() {
    if (at("NULL")) {
        take();
        Statement st;
        st.type = StatementType::Null;
        return st;
    }
    if (at("SELECT") || at("INSERT") || at("UPDATE") || at("DELETE") || at("COMMIT") ||
        at("ROLLBACK")) {
        const std::size_t start = peek().offset;
        Statement st = statementAt();
        if (st.type == StatementType::Select)
            failInBlock(start, "PLS-00428: an INTO clause is expected in this SELECT statement");
        return st;
    }
    if (!atIdentifier())
        failInBlock(peek().offset, "PLS-00103: a statement was expected");
    Statement st;
    const std::size_t first = pos_;
    st.type = StatementType::Call;
    auto call = std::make_unique<Expr>();
    call->offset = peek().offset;
    call->type = ExprType::Call;
    call->name = qualifiedName();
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

std::unique_ptr<Insert> Parser::insert() {
    expectKeyword("INTO");
    auto ins = std::make_unique<Insert>();
    ins->table = qualifiedName();
    if (atIdentifier())
        take();  // alias
    if (at("(") && !at("SELECT", 1)) {
        take();
        ins->columns = identifierList();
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

std::unique_ptr<Update> Parser::update() {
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

std::unique_ptr<Delete> Parser::del() {
    auto d = std::make_unique<Delete>();
    accept("FROM");
    d->table = qualifiedName();
    if (atIdentifier())
        d->alias = take().text;
    if (accept("WHERE"))
        d->where = expression();
    return d;
}

}  // namespace ora
