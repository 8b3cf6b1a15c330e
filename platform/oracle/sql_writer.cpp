// Query writer of the translation to SQLite: selects and their compounds, table references,
// windows and ordering, and the statement's binds; expressions are written in sql_expressions.cpp
// and function calls in function_calls.cpp.
#include "platform/oracle/sql_writer.h"

#include <atomic>
#include <charconv>

#include "platform/oracle/grouping.h"
#include "platform/oracle/implicit_conversions.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"

namespace ora {

namespace {

// Oracle's bound on the columns of a query, a table or a view.
constexpr std::size_t kMaximumColumns = 1000;

// An ORDER BY item that is a whole number, signed or not, names a column of the select list by
// its position, and is refused past the list's ends.
void checkOrderPositions(const std::vector<OrderItem>& items, std::size_t columns) {
    // Each ORDER BY item is checked on its own, and only plain whole numbers are checked; an item
    // of any other form is left for the expression writer.
    for (const OrderItem& item : items) {
        const Expr* e = item.expr.get();
        bool negative = false;
        // Prefix signs are peeled off, and each "-" flips `negative`, so "- -2" counts as position
        // 2 while "-+2" is refused. NOT stops the peel, because it is no sign.
        while (e->type == ExprType::Unary && e->text != "NOT") {
            negative = negative != (e->text == "-");
            e = e->args[0].get();
        }
        // Only digit strings count as positions: "1.5" or "1E2" is an ordinary expression and is
        // let through unchecked.
        if (e->type != ExprType::Number ||
            e->text.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Positions are compared as text, so a number too long for any integer type cannot
        // overflow. Leading zeros are dropped, and more significant digits means a larger number.
        // With 12 columns, "0013" becomes "13", which has as many digits as "12" and sorts after
        // it, so it is refused. All zeros leaves an empty text, which is position 0 and is refused
        // too.
        const std::size_t digits = e->text.find_first_not_of('0');
        const std::string significant = digits == std::string::npos ? "" : e->text.substr(digits);
        const std::string most = std::to_string(columns);
        const bool beyond = significant.size() > most.size() ||
                            (significant.size() == most.size() && significant > most);
        if (negative || significant.empty() || beyond)
            throw Error(1785, "ORDER BY item must be the number of a SELECT-list item");
    }
}

}  // namespace

// The serial is drawn from the process-wide counter on the first call only, so every NEXTVAL
// reference of one statement gets the same serial. 0 means not yet drawn, and the first value
// drawn is 1.
unsigned long long SqlWriter::statementSerial() {
    static std::atomic<unsigned long long> translations{0};
    if (!serial_)
        serial_ = ++translations;
    return serial_;
}

// A repeated name reuses its first parameter number and counts one more use, while a new name is
// appended. Numbers start at 1: :A, :B, :A gives ?1, ?2, ?1 with uses 2 and 1.
std::string SqlWriter::bind(const std::string& name) {
    for (std::size_t i = 0; i < binds_.size(); ++i)
        if (binds_[i] == name) {
            ++uses_[i];
            return parameterMark(i + 1);
        }
    binds_.push_back(name);
    uses_.push_back(1);
    return parameterMark(binds_.size());
}

// Only NUMBER and DATE columns refuse a kind (each refuses the other). Kind::Null is the marker
// for "refuses nothing", and a name that was never bound is ignored.
void SqlWriter::storesBind(const std::string& name, Kind column) {
    const Kind refused = column == Kind::Number ? Kind::Date
                         : column == Kind::Date ? Kind::Number
                                                : Kind::Null;
    const auto at = std::find(binds_.begin(), binds_.end(), name);
    if (refused == Kind::Null || at == binds_.end())
        return;
    // Grows the list only up to the binds seen so far, so parameters bound later that refuse
    // nothing leave it shorter than binds_.
    refusedKinds_.resize(binds_.size());
    refusedKinds_[static_cast<std::size_t>(at - binds_.begin())] |= kindBit(refused);
}

// With no alias, the source takes the last part of the name: ZELNA.T is seen as T.
std::string SqlWriter::tableReference(const std::vector<std::string>& name,
                                      const std::string& alias, Source& source) {
    const std::string table = qualify(name, catalog_);
    source.alias = alias.empty() ? name.back() : alias;
    if (table == kDual) {
        // One row, whatever the stored table holds.
        source.columns = {{"DUMMY", Kind::Text}};
        return "(SELECT 'X' AS \"DUMMY\") AS " + quoteName(source.alias);
    }
    // Records each mention, even a repeated one, for references() to count; DUAL is never
    // recorded.
    tablesNamed_.push_back(table);
    source.columns = catalog_.tableColumns(table);
    // The storage engine would find a table whose name differs in case only.
    if (source.columns.empty())
        throw Error(942, "table or view does not exist");
    return quoteName(table) + " AS " + quoteName(source.alias);
}

// Binds a second parameter under the prefixed name, which carries the value's kind next to the
// value. Both go through bind(), so a repeated use reuses both numbers.
Written SqlWriter::taggedBind(const std::string& name) {
    const std::string value = bind(name);
    return {"ora_bind(" + value + ", " + bind(kBindKindPrefix + name) + ")", Kind::Null};
}

// Writes PARTITION BY, ORDER BY and the frame in that order, each one only when present, with
// single spaces between them.
std::string SqlWriter::window(const WindowSpec& w, const Scope& scope) {
    std::string out = " OVER (";
    if (!w.partition.empty()) {
        out += "PARTITION BY ";
        for (std::size_t i = 0; i < w.partition.size(); ++i)
            out += (i ? ", " : "") + expression(*w.partition[i], scope).sql;
    }
    if (!w.order.empty()) {
        out += w.partition.empty() ? "" : " ";
        out += orderBy(w.order, scope);
    }
    if (w.frame) {
        out += " " + w.frame->unit + " BETWEEN " + frameBound(w.frame->start, scope) + " AND " +
               frameBound(w.frame->end, scope);
    }
    return out + ")";
}

std::string SqlWriter::frameBound(const FrameBound& bound, const Scope& scope) {
    switch (bound.kind) {
        case FrameBound::UnboundedPreceding:
            return "UNBOUNDED PRECEDING";
        case FrameBound::Preceding:
            return expression(*bound.offset, scope).sql + " PRECEDING";
        case FrameBound::CurrentRow:
            return "CURRENT ROW";
        case FrameBound::Following:
            return expression(*bound.offset, scope).sql + " FOLLOWING";
        case FrameBound::UnboundedFollowing:
            return "UNBOUNDED FOLLOWING";
    }
    // Reached only for a kind outside the five the switch names.
    return "CURRENT ROW";
}

std::string SqlWriter::orderBy(const std::vector<OrderItem>& items, const Scope& scope) {
    std::string out = "ORDER BY ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OrderItem& item = items[i];
        out += (i ? ", " : "") + expression(*item.expr, scope).sql;
        out += item.descending ? " DESC" : " ASC";
        // nulls 0 takes Oracle's default, where nulls sort as the largest values: first when
        // descending, last when ascending. 1 asks for first, and any other value for last. The
        // choice is always written out, so the storage engine's own default never applies.
        const bool nullsFirst = item.nulls == 0 ? item.descending : item.nulls == 1;
        out += nullsFirst ? " NULLS FIRST" : " NULLS LAST";
    }
    return out;
}

// The kinds presumed for the result columns are only needed while a compound is written, so they
// are dropped here.
std::string SqlWriter::query(const Select& s, const Scope* parent, ColumnList& columns,
                             const std::vector<StoredColumn>* stored) {
    std::vector<bool> presumed;
    return writeQuery(s, parent, columns, stored, presumed);
}

std::string SqlWriter::writeQuery(const Select& s, const Scope* parent, ColumnList& columns,
                                  const std::vector<StoredColumn>* stored,
                                  std::vector<bool>& presumed) {
    if (s.compound.empty())
        return simpleSelect(s, parent, columns, stored, presumed);
    // The queries a set operator combines draw no sequence value, and give their columns alike.
    const Counted combined(sequenceRefusals_, true);
    std::string out = simpleSelect(s, parent, columns, stored, presumed);
    for (const auto& [op, term] : s.compound) {
        ColumnList more;
        std::vector<bool> morePresumed;
        out += " " + op + " " + simpleSelect(*term, parent, more, stored, morePresumed);
        // A branch's column of unknown kind takes its kind, and its presumed flag, from the first
        // later branch that knows one. Two known kinds that differ are refused only when neither
        // is presumed. SELECT NULL … UNION SELECT 1 gives a Number column. Columns past the
        // shorter list are not compared.
        for (std::size_t i = 0; i < columns.size() && i < more.size(); ++i) {
            Kind& kind = columns[i].second;
            if (kind == Kind::Null) {
                kind = more[i].second;
                presumed[i] = morePresumed[i];
            } else if (more[i].second != Kind::Null && more[i].second != kind && !presumed[i] &&
                       !morePresumed[i]) {
                throw Error(1790, "expression must have same datatype as corresponding expression");
            }
        }
    }
    // The compound's ORDER BY sees only the result columns, under a source with no alias, and is
    // written after the last branch.
    if (!s.orderBy.empty()) {
        checkOrderPositions(s.orderBy, columns.size());
        Scope scope;
        scope.parent = parent;
        scope.sources.push_back(Source{"", columns});
        out += ' ';
        out += orderBy(s.orderBy, scope);
    }
    return out;
}

std::string SqlWriter::simpleSelect(const Select& s, const Scope* parent, ColumnList& columns,
                                    const std::vector<StoredColumn>* stored,
                                    std::vector<bool>& presumed) {
    // A query that folds, groups or sorts its rows draws no sequence value.
    const Counted folded(sequenceRefusals_,
                         s.distinct || !s.groupBy.empty() || s.having || !s.orderBy.empty());
    Scope scope;
    scope.parent = parent;
    std::string from;
    // A subquery in FROM is written against the parent scope, not this one, so it cannot name the
    // sources listed before it.
    for (const FromItem& f : s.from) {
        Source source;
        std::string item;
        if (f.query) {
            const Counted subquery(sequenceRefusals_, true);
            item = '(';
            item += query(*f.query, parent, source.columns);
            item += ')';
            source.alias = f.alias;
            if (!f.alias.empty())
                item += " AS " + quoteName(f.alias);
        } else {
            item = tableReference(f.table, f.alias, source);
        }
        scope.sources.push_back(std::move(source));
        if (from.empty())
            from = item;
        else if (f.join.empty())
            from += ", " + item;
        else {
            from += " " + f.join + " " + item;
            // ON is written with the sources listed so far, the joined one included.
            if (f.on)
                from += " ON " + condition(*f.on, scope).sql;
        }
    }
    checkGrouping(s, scope.sources);
    std::string out = s.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const SelectItem& item = s.items[i];
        if (i)
            out += ", ";
        if (item.expr->type == ExprType::Star) {
            if (item.expr->name.empty()) {
                out += "*";
                for (const Source& source : scope.sources)
                    columns.insert(columns.end(), source.columns.begin(), source.columns.end());
            } else {
                const std::string& alias = item.expr->name[0];
                out += quoteName(alias) + ".*";
                for (const Source& source : scope.sources)
                    if (source.alias == alias)
                        columns.insert(columns.end(), source.columns.begin(), source.columns.end());
            }
            // Stored as they come, but of a kind their columns take.
            for (std::size_t at = presumed.size(); stored && at < columns.size(); ++at)
                if (at < stored->size())
                    requireStorable({{}, columns[at].second}, (*stored)[at]);
            // Columns a star gives are never presumed.
            presumed.resize(columns.size());
            continue;
        }
        Written w = item.expr->type == ExprType::Bind ? taggedBind(item.expr->text)
                                                      : expression(*item.expr, scope);
        // The column that stores it follows those a star gave before it.
        if (const std::size_t at = columns.size(); stored && at < stored->size()) {
            if (item.expr->type == ExprType::Bind)
                storesBind(item.expr->text, (*stored)[at].kind);
            w.sql = storedValue(w, (*stored)[at]);
        }
        out += w.sql + " AS " + quoteName(item.heading);
        columns.emplace_back(item.heading, w.kind);
        presumed.push_back(w.presumed);
    }
    // Checked once the select list is known, before FROM and WHERE are written.
    checkColumnCount(columns.size());
    out += " FROM " + from;
    if (s.where)
        out += " WHERE " + condition(*s.where, scope).sql;
    if (!s.groupBy.empty()) {
        out += " GROUP BY ";
        for (std::size_t i = 0; i < s.groupBy.size(); ++i)
            out += (i ? ", " : "") + expression(*s.groupBy[i], scope).sql;
    }
    if (s.having)
        out += " HAVING " + condition(*s.having, scope).sql;
    // A branch of a compound leaves its ORDER BY to writeQuery, which adds it after the last
    // branch.
    if (!s.orderBy.empty() && s.compound.empty()) {
        checkOrderPositions(s.orderBy, columns.size());
        // Ordering may name the columns of the sources or those of the result.
        scope.sources.push_back(Source{"", columns});
        out += ' ';
        out += orderBy(s.orderBy, scope);
    }
    return out;
}

// 1000 columns pass; 1001 raises ORA-01792.
void checkColumnCount(std::size_t columns) {
    if (columns > kMaximumColumns)
        throw Error(1792, "maximum number of columns in a table or view is " +
                              std::to_string(kMaximumColumns));
}

// A one-part name takes the current schema, except DUAL. SYS.DUAL also becomes DUAL, and any other
// name is joined as given, so its parts are not checked.
std::string qualify(const std::vector<std::string>& name, Catalog& catalog) {
    if (name.size() == 1) {
        if (name[0] == kDual)
            return kDual;
        return catalog.currentSchema() + "." + name[0];
    }
    if (name.size() == 2 && name[0] == "SYS" && name[1] == kDual)
        return kDual;
    return joined(name, '.');
}

// DUAL can be read but is never a target of writes, so writing it raises ORA-01031.
const std::string& writable(const std::string& qualified) {
    if (qualified == kDual)
        throw Error(1031, "insufficient privileges");
    return qualified;
}

std::string quoteName(const std::string& name) {
    return quoted(name, '"');
}

// Only types that begin with "NUMBER(" have a scale. "NUMBER(10,2)" gives 2 and "NUMBER(10)" gives
// 0, while plain NUMBER, or no type at all, stays unscaled. When the digits after the comma cannot
// be read, the scale stays 0.
int declaredScale(const char* declaredType) {
    if (!declaredType)
        return kUnscaled;
    const std::string t = declaredType;
    if (t.rfind("NUMBER(", 0) != 0)
        return kUnscaled;
    const std::size_t comma = t.find(',');
    int scale = 0;
    if (comma != std::string::npos)
        std::from_chars(t.data() + comma + 1, t.data() + t.size(), scale);
    return scale;
}

// The order of the checks matters. A DATE prefix is checked first. Then CHAR or CLOB anywhere in
// the text gives Text ("VARCHAR2(10)", "NCLOB"), and BLOB gives Blob. An empty type gives Null,
// and any other text, INTEGER included, gives Number.
Kind kindOfDeclaredType(const char* declaredType) {
    if (!declaredType)
        return Kind::Null;
    const std::string t = declaredType;
    if (t.rfind("DATE", 0) == 0)
        return Kind::Date;
    if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos)
        return Kind::Text;
    if (t.find("BLOB") != std::string::npos)
        return Kind::Blob;
    if (t.empty())
        return Kind::Null;
    return Kind::Number;
}

}  // namespace ora
