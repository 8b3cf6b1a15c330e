// Queries: compound selects, select lists with the headings Oracle gives their columns, joins,
// subqueries in FROM, and ORDER BY lists.
#include "platform/oracle/parser_impl.h"

namespace ora {

std::unique_ptr<Select> Parser::query() {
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

std::unique_ptr<Select> Parser::queryTerm() {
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

SelectItem Parser::selectItem() {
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
std::string Parser::headingOf(std::size_t first, std::size_t last) const {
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

void Parser::fromItems(Select& s) {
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

FromItem Parser::fromItem(const std::string& join) {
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

OrderItem Parser::sortKey() {
    OrderItem item;
    item.expr = expression();
    if (accept("DESC"))
        item.descending = true;
    else
        accept("ASC");
    return item;
}

std::vector<OrderItem> Parser::orderList() {
    std::vector<OrderItem> items;
    do {
        OrderItem item = sortKey();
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

}  // namespace ora
