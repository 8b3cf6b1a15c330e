// Expressions, by precedence: OR, AND, NOT, comparison, concatenation/additive, multiplicative,
// unary; function calls with their analytic windows, the own syntax of TRIM and CAST, CASE, and
// DATE literals.
#include "platform/oracle/formats.h"
#include "platform/oracle/parser_impl.h"

namespace ora {

namespace {

// The one format of a DATE literal's text.
constexpr const char* kDateLiteralFormat = "YYYY-MM-DD";

}  // namespace

ExprPtr Parser::node(ExprType type, std::string text) {
    auto e = std::make_unique<Expr>();
    e->type = type;
    e->text = std::move(text);
    e->offset = peek().offset;
    return e;
}
ExprPtr Parser::binary(std::string op, ExprPtr left, ExprPtr right) {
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
ExprPtr Parser::chain(std::initializer_list<const char*> ops, ExprPtr (Parser::*next)()) {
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

ExprPtr Parser::expression() {
    Nesting nesting(*this);
    return chain({"OR"}, &Parser::conjunction);
}

ExprPtr Parser::conjunction() {
    return chain({"AND"}, &Parser::negation);
}

ExprPtr Parser::negation() {
    if (at("NOT")) {
        Nesting nesting(*this);
        ExprPtr e = node(ExprType::Unary, "NOT");
        take();
        e->args.push_back(negation());
        return e;
    }
    return comparison();
}

ExprPtr Parser::comparison() {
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
                    fail(3001, "unimplemented feature: " + peek().text + " comparison");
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

ExprPtr Parser::additive() {
    return chain({"+", "-", "||"}, &Parser::multiplicative);
}

ExprPtr Parser::multiplicative() {
    return chain({"*", "/"}, &Parser::unary);
}

ExprPtr Parser::unary() {
    if (at("-") || at("+")) {
        Nesting nesting(*this);
        ExprPtr e = node(ExprType::Unary, take().text);
        e->args.push_back(unary());
        return e;
    }
    return primary();
}

ExprPtr Parser::primary() {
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
    if (at("DATE") && peek(1).type == TokenType::String)
        return dateLiteral();
    if (t.type == TokenType::Symbol || (t.type == TokenType::Word && isReserved(t.text)))
        fail(936, "missing expression");
    ExprPtr e = node(ExprType::Name);
    e->name.push_back(take().text);
    while (at(".") && (peek(1).type == TokenType::Word || peek(1).type == TokenType::QuotedName)) {
        take();
        e->name.push_back(take().text);
    }
    if (at("(")) {
        take();
        e->type = ExprType::Call;
        if (e->name.size() == 1 && e->name[0] == "TRIM")
            return trimCall(std::move(e));
        if (e->name.size() == 1 && e->name[0] == "CAST")
            return castCall(std::move(e));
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
ExprPtr Parser::trimCall(ExprPtr e) {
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

// CAST(value AS type)
ExprPtr Parser::castCall(ExprPtr e) {
    e->args.push_back(expression());
    expectKeyword("AS");
    e->castType = std::make_unique<ColumnDef>();
    dataType(*e->castType);
    expectClose();
    return e;
}

// DATE 'YYYY-MM-DD': the day of that text, read by the literal's one format as TO_DATE reads it;
// a text of no such day is refused here.
ExprPtr Parser::dateLiteral() {
    take();
    const std::string day = peek().text;
    if (day.empty())
        fail(1861, "literal does not match format string");
    parseDate(day, kDateLiteralFormat, NlsSettings{});
    ExprPtr e = node(ExprType::Call);
    e->name = {"TO_DATE"};
    e->args.push_back(node(ExprType::String, day));
    e->args.push_back(node(ExprType::String, kDateLiteralFormat));
    take();
    return e;
}

std::unique_ptr<WindowSpec> Parser::windowSpec() {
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

FrameBound Parser::frameBound() {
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

ExprPtr Parser::caseExpression() {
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

}  // namespace ora
