// The check of grouped queries. Subqueries are not looked into: their columns are their own, and
// SQLite reads the outer columns they name per group.
#include "platform/oracle/grouping.h"

#include <optional>

#include "platform/oracle/server.h"

namespace ora {

namespace {

bool isAggregate(const Expr& e) {
    if (e.type != ExprType::Call || e.over || e.name.size() != 1)
        return false;
    const std::string& fn = e.name[0];
    return fn == "COUNT" || fn == "SUM" || fn == "AVG" || fn == "MIN" || fn == "MAX";
}

// The expressions an expression is made of, its window's among them; not those of subqueries.
std::vector<const Expr*> parts(const Expr& e) {
    std::vector<const Expr*> out;
    for (const ExprPtr& arg : e.args)
        if (arg)
            out.push_back(arg.get());
    if (e.over) {
        for (const ExprPtr& p : e.over->partition)
            out.push_back(p.get());
        for (const OrderItem& item : e.over->order)
            out.push_back(item.expr.get());
    }
    return out;
}

bool containsAggregate(const Expr& e) {
    if (isAggregate(e))
        return true;
    for (const Expr* part : parts(e))
        if (containsAggregate(*part))
            return true;
    return false;
}

struct LocalColumn {
    std::size_t source;
    std::string column;
    friend bool operator==(const LocalColumn&, const LocalColumn&) = default;
};

// The column of the query's own sources that a name means, as the writer resolves it; none for a
// column of an outer query, a pseudo column or a sequence value.
std::optional<LocalColumn> localColumn(const Expr& e, const std::vector<Source>& sources) {
    const std::vector<std::string>& n = e.name;
    if (e.type != ExprType::Name || n.size() > 3)
        return std::nullopt;
    const std::string qualifier = n.size() == 1 ? "" : n[n.size() - 2];
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!qualifier.empty() && sources[i].alias != qualifier)
            continue;
        for (const auto& column : sources[i].columns)
            if (column.first == n.back())
                return LocalColumn{i, column.first};
        if (!qualifier.empty())
            return n.back() == "ROWID" ? std::optional(LocalColumn{i, "ROWID"}) : std::nullopt;
    }
    if (n.back() == "ROWID" && qualifier.empty() && !sources.empty())
        return LocalColumn{0, "ROWID"};
    return std::nullopt;
}

// The same expression, written alike up to the qualifiers of its columns.
bool same(const Expr& a, const Expr& b, const std::vector<Source>& sources) {
    if (a.type != b.type || a.text != b.text || a.negated != b.negated ||
        a.distinct != b.distinct || a.star != b.star || a.query || b.query || a.over || b.over ||
        a.args.size() != b.args.size() || a.operators != b.operators)
        return false;
    if (a.type == ExprType::Name) {
        const auto columnA = localColumn(a, sources), columnB = localColumn(b, sources);
        return columnA || columnB ? columnA == columnB : a.name == b.name;
    }
    if (a.name != b.name)
        return false;
    for (std::size_t i = 0; i < a.args.size(); ++i) {
        if (!a.args[i] || !b.args[i]) {
            if (a.args[i] || b.args[i])
                return false;
        } else if (!same(*a.args[i], *b.args[i], sources)) {
            return false;
        }
    }
    return true;
}

bool grouped(const Expr& e, const Select& s, const std::vector<Source>& sources) {
    for (const ExprPtr& group : s.groupBy)
        if (same(e, *group, sources))
            return true;
    if (isAggregate(e))
        return true;
    if (e.type == ExprType::Name)
        return !localColumn(e, sources);
    for (const Expr* part : parts(e))
        if (!grouped(*part, s, sources))
            return false;
    return true;
}

bool namesResultColumn(const Expr& e, const Select& s) {
    if (e.type != ExprType::Name || e.name.size() != 1)
        return false;
    for (const SelectItem& item : s.items)
        if (item.heading == e.name[0] || item.alias == e.name[0])
            return true;
    return false;
}

}  // namespace

void checkGrouping(const Select& s, const std::vector<Source>& sources) {
    // The ordering of a compound query orders its whole result, not this part of it.
    const bool ordered = s.compound.empty();
    bool isGrouped = !s.groupBy.empty() || s.having;
    for (const SelectItem& item : s.items)
        isGrouped = isGrouped || containsAggregate(*item.expr);
    if (ordered)
        for (const OrderItem& item : s.orderBy)
            isGrouped = isGrouped || containsAggregate(*item.expr);
    if (!isGrouped)
        return;
    const auto refuse = [&] {
        if (s.groupBy.empty())
            throw Error(937, "not a single-group group function");
        throw Error(979, "not a GROUP BY expression");
    };
    for (const SelectItem& item : s.items)
        if (item.expr->type != ExprType::Star && !grouped(*item.expr, s, sources))
            refuse();
    if (s.having && !grouped(*s.having, s, sources))
        refuse();
    if (ordered)
        for (const OrderItem& item : s.orderBy)
            if (!namesResultColumn(*item.expr, s) && !grouped(*item.expr, s, sources))
                refuse();
}

}  // namespace ora
