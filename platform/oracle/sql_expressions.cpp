// Expressions in the writer's text: literals, names (columns, pseudo columns, sequences, server
// routines), operators and their chains, comparisons, CASE, and subqueries inside expressions.
// Each kind of expression is written by a function of its own; function calls are written in
// function_calls.cpp.
#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/oracle/decimal_digits.h"
#include "platform/oracle/formats.h"
#include "platform/oracle/implicit_conversions.h"
#include "platform/oracle/lexer.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

namespace {

// A number literal as the NUMBER it writes: a whole number of 64 bits exactly, any other on its 15
// significant digits, as a column stores it, so that a literal finds the value it stored
// (12345678901234567890 is 12345678901234600000). The storage engine's own reading of a decimal
// may miss the nearest double by a unit in its last place, where the engine's conversions never
// do: the value is written as its digits times or over a power of ten, both exact, whose one
// exact operation gives the nearest double. Beyond the range of a double a literal overflows, as
// beyond Oracle's NUMBER (the storage engine would read it as an infinity); one too small for a
// double is zero, as in Oracle.
std::string numberLiteral(const std::string& text) {
    long long whole = 0;
    if (readInteger(text, whole))
        return std::to_string(whole);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
        std::errc::result_out_of_range) {
        if (leadingPower(text).value_or(0) > 0)
            throw Error(1426, "numeric overflow");
        return "0";
    }
    const Decimal d = toDecimal(significantDigits(value));
    if (d.digits.empty())
        return "0";
    long long digits = 0;
    std::from_chars(d.digits.data(), d.digits.data() + d.digits.size(), digits);
    const int exponent = d.point - static_cast<int>(d.digits.size());
    constexpr int kExactPowers = 22;  // 1e22 is the largest power of ten a double holds exactly
    if (exponent >= 0) {
        long long product = digits;
        bool fits = true;
        for (int i = 0; i < exponent && fits; ++i)
            fits = !__builtin_mul_overflow(product, 10LL, &product);
        if (fits)
            return std::to_string(product);
    }
    if (exponent < -kExactPowers || exponent > kExactPowers)
        return text;
    return "(" + std::to_string(digits) + (exponent >= 0 ? " * 1e" : " / 1e") +
           std::to_string(exponent >= 0 ? exponent : -exponent) + ")";
}

// The kind one step of date and NUMBER arithmetic makes; dates are only added to and subtracted
// from, and date + date is refused.
Kind arithmeticKind(char op, Kind left, Kind right) {
    const bool leftDate = left == Kind::Date, rightDate = right == Kind::Date;
    if (op == '*' || op == '/') {
        if (leftDate || rightDate)
            inconsistentTypes(Kind::Number, Kind::Date);
        return Kind::Number;
    }
    if (op == '+') {
        if (leftDate && rightDate)
            throw Error(975, "date + date not allowed");
        return leftDate || rightDate ? Kind::Date : Kind::Number;
    }
    return leftDate && !rightDate ? Kind::Date : Kind::Number;
}

bool isComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
}

// An expression of one value for every row of the statement: literals, binds, the statement's
// date, and the dialect's own functions and operators on them.
bool isRowConstant(const Expr& e) {
    switch (e.type) {
        case ExprType::Number:
        case ExprType::String:
        case ExprType::Null:
        case ExprType::Bind:
            return true;
        case ExprType::Name:
            return e.name.size() == 1 && (e.name[0] == "SYSDATE" || e.name[0] == "SYSTIMESTAMP" ||
                                          e.name[0] == "CURRENT_DATE");
        case ExprType::Call:
            if (!SqlWriter::isDialectFunction(e))
                return false;
            break;
        case ExprType::In:
            if (e.query)
                return false;
            break;
        case ExprType::Unary:
        case ExprType::Binary:
        case ExprType::Chain:
        case ExprType::Case:
        case ExprType::Between:
        case ExprType::Like:
        case ExprType::IsNull:
            break;
        default:
            return false;
    }
    return std::all_of(e.args.begin(), e.args.end(), [](const ExprPtr& argument) {
        return !argument || isRowConstant(*argument);
    });
}

// TRUNC(date column) compared with values the same for every row (= and the other comparisons,
// BETWEEN, IN) is written with the range of the column's values that the comparison implies
// beside the comparison itself, on the column's whole days: the same truth in every case (a range
// term is false only where the comparison is), and the planner may read the range from the
// column's index, or the comparison from an index on the column's whole days (a function of the
// column hides the column). The values are the same for every row, so writing them twice costs
// next to nothing.
struct DayRange {
    std::string column;  // the column's values
    std::string days;    // its whole days
    std::vector<Written> values;
};

// The range's column and the values, when `truncated` is TRUNC of a date column and the values
// are the same for every row, each read as a date.
std::optional<DayRange> dayRange(SqlWriter& writer, const Expr& truncated,
                                 const std::vector<const Expr*>& values, const Scope& scope) {
    if (truncated.type != ExprType::Call || truncated.name.size() != 1 ||
        truncated.name[0] != "TRUNC" || truncated.args.size() != 1 || truncated.over ||
        truncated.args[0]->type != ExprType::Name ||
        !std::all_of(values.begin(), values.end(),
                     [](const Expr* value) { return isRowConstant(*value); }))
        return std::nullopt;
    const Written column = writer.expression(*truncated.args[0], scope);
    if (column.kind != Kind::Date)
        return std::nullopt;
    DayRange range{column.sql, wholeDays(column.sql), {}};
    for (const Expr* value : values) {
        Written day = writer.expression(*value, scope);
        dateOperand(day, *value, Kind::Date);
        range.values.push_back(std::move(day));
    }
    return range;
}

// The range's terms for TRUNC(column) `op` day: from the day on, up to the day's end, or both.
std::string dayBounds(const DayRange& range, const std::string& op, const std::string& day) {
    const std::string from = range.column + (op == ">" ? " > " : " >= ") + day;
    const std::string to = range.column + " < " + day + " + 1";
    if (op == "=")
        return from + " AND " + to;
    return op[0] == '>' ? from : to;
}

// TRUNC(column) `op` day as its range and the comparison on the whole days. The planner knows how
// many rows a day holds, but supposes a range of unknown length to hold a quarter of them: each
// term of one is told to hold few, as days do in a long history, so that the range is read
// before the tables that a quarter of a history would outweigh.
std::string dayComparison(const DayRange& range, const std::string& op, const std::string& day) {
    const std::string compared = range.days + " " + op + " " + day;
    if (op == "=")
        return dayBounds(range, op, day) + " AND " + compared;
    const auto few = [](const std::string& term) { return "likelihood(" + term + ", 0.01)"; };
    return few(dayBounds(range, op, day)) + " AND " + few(compared);
}

// The comparison with its operands the other way round: 1 < TRUNC(D) is TRUNC(D) > 1.
std::string turned(const std::string& op) {
    if (op[0] == '<' && op != "<>")
        return ">" + op.substr(1);
    if (op[0] == '>')
        return "<" + op.substr(1);
    return op;
}

// The terms from..to of an AND or OR chain, side by side where they are few; else its halves,
// each so written, so that the storage engine's tree of a long chain is as deep as the logarithm
// of its length rather than its length. Either is one truth, the terms met in the same order.
void writeLogicalChain(std::string& out, const std::vector<std::string>& terms,
                       const std::string& op, std::size_t from, std::size_t to) {
    constexpr std::size_t kSideBySide = 64;
    if (to - from <= kSideBySide) {
        for (std::size_t i = from; i < to; ++i) {
            out += i == from ? "(" : " " + op + " ";
            out += terms[i];
        }
        out += ")";
        return;
    }
    const std::size_t middle = from + (to - from) / 2;
    out += "(";
    writeLogicalChain(out, terms, op, from, middle);
    out += " " + op + " ";
    writeLogicalChain(out, terms, op, middle, to);
    out += ")";
}

bool hasSource(const Scope& scope, const std::string& alias) {
    for (const Scope* s = &scope; s; s = s->parent)
        for (const Source& source : s->sources)
            if (source.alias == alias)
                return true;
    return false;
}

// A part of the expression that a row's evaluation may skip: a conditional branch, a short-circuit
// operand or a subquery.
bool mayBeSkipped(const Expr& e) {
    switch (e.type) {
        case ExprType::Case:
        case ExprType::Subquery:
        case ExprType::Exists:
        case ExprType::In:
            return true;
        case ExprType::Chain:
            return e.operators.front() == "AND" || e.operators.front() == "OR";
        case ExprType::Call:
            return e.name.size() == 1 && (e.name[0] == "NVL" || e.name[0] == "NVL2" ||
                                          e.name[0] == "COALESCE" || e.name[0] == "DECODE");
        default:
            return false;
    }
}

}  // namespace

namespace {

const char* typeName(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "CHAR";
        case Kind::Date:
            return "DATE";
        case Kind::Blob:
            return "BLOB";
        default:
            return "NUMBER";
    }
}

}  // namespace

void inconsistentTypes(Kind expected, Kind got) {
    throw Error(932, std::string("inconsistent datatypes: expected ") + typeName(expected) +
                         " got " + typeName(got));
}

bool findColumn(const Scope& scope, const std::string& qualifier, const std::string& column,
                Kind& kind) {
    for (const Scope* s = &scope; s; s = s->parent) {
        for (const Source& source : s->sources) {
            if (!qualifier.empty() && source.alias != qualifier)
                continue;
            for (const auto& [name, k] : source.columns) {
                if (name == column) {
                    kind = k;
                    return true;
                }
            }
            if (!qualifier.empty()) {
                kind = Kind::Null;
                return column == "ROWID";
            }
        }
    }
    return false;
}

bool namedButForCase(const Scope& scope, const std::vector<std::string>& name) {
    const auto alike = [](const std::string& a, const std::string& b) {
        return a != b && sameName(a, b);
    };
    for (const Scope* s = &scope; s; s = s->parent)
        for (const Source& source : s->sources) {
            if (name.size() == 2 && alike(source.alias, name[0]))
                return true;
            if (name.size() == 2 && source.alias != name[0])
                continue;
            for (const auto& column : source.columns)
                if (alike(column.first, name.back()))
                    return true;
        }
    return false;
}

Written SqlWriter::expression(const Expr& e, const Scope& scope) {
    const Counted skippable(skippableDepth_, mayBeSkipped(e));
    switch (e.type) {
        case ExprType::Number:
            return {numberLiteral(e.text), Kind::Number};
        case ExprType::String:
            return {literal(e.text), Kind::Text};
        case ExprType::Null:
            return {"NULL", Kind::Null};
        case ExprType::Bind:
            return {bind(e.text), Kind::Null};
        case ExprType::Name:
            return name(e, scope);
        case ExprType::Star:
            throw Error(936, "missing expression");
        case ExprType::Call:
            return call(e, scope);
        case ExprType::Unary:
            return unary(e, scope);
        case ExprType::Chain:
            return chain(e, scope);
        case ExprType::Binary:
            return comparison(e, scope);
        case ExprType::Case:
            return caseExpression(e, scope);
        case ExprType::Subquery:
            return scalarSubquery(e, scope);
        case ExprType::Exists:
            return exists(e, scope);
        case ExprType::In:
            return e.query ? inSubquery(e, scope) : inList(e, scope);
        case ExprType::Between:
            return between(e, scope);
        case ExprType::Like:
            return like(e, scope);
        case ExprType::IsNull:
            return isNull(e, scope);
    }
    throw Error(936, "missing expression");
}

Written SqlWriter::condition(const Expr& e, const Scope& scope) {
    const Counted condition(sequenceRefusals_, true);
    return expression(e, scope);
}

Written SqlWriter::unary(const Expr& e, const Scope& scope) {
    // A negative whole literal of 64 bits stays exact, the least one too (-9223372036854775808),
    // whose digits alone are past 64 bits.
    long long negative = 0;
    if (e.text == "-" && e.args[0]->type == ExprType::Number &&
        readInteger("-" + e.args[0]->text, negative)) {
        std::string out = "(";
        out += std::to_string(negative);
        out += ')';
        return {std::move(out), Kind::Number};
    }
    Written a = expression(*e.args[0], scope);
    if (e.text == "NOT")
        return {"(NOT " + a.sql + ")", Kind::Number};
    return {"(" + e.text + a.sql + ")", Kind::Number};
}

Written SqlWriter::comparison(const Expr& e, const Scope& scope) {
    if (e.text != "<>") {
        for (const bool turn : {false, true}) {
            const std::string op = turn ? turned(e.text) : e.text;
            if (auto range =
                    dayRange(*this, *e.args[turn ? 1 : 0], {e.args[turn ? 0 : 1].get()}, scope))
                return {"(" + dayComparison(*range, op, range->values[0].sql) + ")", Kind::Number};
        }
    }
    Written l = expression(*e.args[0], scope);
    Written r = expression(*e.args[1], scope);
    if (isComparison(e.text)) {
        dateOperand(r, *e.args[1], l.kind);
        dateOperand(l, *e.args[0], r.kind);
        numberOperand(r, l.kind);
        numberOperand(l, r.kind);
    }
    return {"(" + l.sql + " " + e.text + " " + r.sql + ")", Kind::Number};
}

Written SqlWriter::caseExpression(const Expr& e, const Scope& scope) {
    std::string out = "CASE";
    if (e.args[0])
        out += " " + expression(*e.args[0], scope).sql;
    // Every branch gives the kind of the first that has one.
    Written result;
    const auto branch = [&](const Expr& x) {
        Written w = expression(x, scope);
        if (result.kind == Kind::Null) {
            result.kind = w.kind;
            result.presumed = w.presumed;
        } else if (w.kind != Kind::Null && w.kind != result.kind && !w.presumed &&
                   !result.presumed) {
            inconsistentTypes(result.kind, w.kind);
        }
        return w.sql;
    };
    std::size_t i = 1;
    for (; i + 1 < e.args.size(); i += 2) {
        out += " WHEN " + expression(*e.args[i], scope).sql;
        out += " THEN " + branch(*e.args[i + 1]);
    }
    if (i < e.args.size())
        out += " ELSE " + branch(*e.args[i]);
    result.sql = out + " END";
    return result;
}

Written SqlWriter::scalarSubquery(const Expr& e, const Scope& scope) {
    requireSubqueryAllowed();
    ColumnList columns;
    std::vector<bool> presumed;
    const Counted subquery(sequenceRefusals_, true);
    const std::string sql = writeQuery(*e.query, &scope, columns, nullptr, presumed);
    if (columns.size() > 1)
        throw Error(913, "too many values");
    if (columns.empty())
        return {"(" + sql + ")", Kind::Null};
    // SQLite takes the first row of a scalar subquery; Oracle refuses a second one.
    return {
        "(SELECT ora_single_row(" + quoteName(columns[0].first) + ") FROM (" + sql + " LIMIT 2))",
        columns[0].second, presumed[0]};
}

Written SqlWriter::exists(const Expr& e, const Scope& scope) {
    requireSubqueryAllowed();
    ColumnList columns;
    const Counted subquery(sequenceRefusals_, true);
    return {"EXISTS (" + query(*e.query, &scope, columns) + ")", Kind::Number};
}

Written SqlWriter::inSubquery(const Expr& e, const Scope& scope) {
    requireSubqueryAllowed();
    std::string out = "(";
    out += expression(*e.args[0], scope).sql;
    out += e.negated ? " NOT IN (" : " IN (";
    ColumnList columns;
    const Counted subquery(sequenceRefusals_, true);
    out += query(*e.query, &scope, columns) + "))";
    if (columns.size() > 1)
        throw Error(913, "too many values");
    return {std::move(out), Kind::Number};
}

Written SqlWriter::between(const Expr& e, const Scope& scope) {
    if (!e.negated)
        if (auto range = dayRange(*this, *e.args[0], {e.args[1].get(), e.args[2].get()}, scope))
            return {"(" + dayComparison(*range, ">=", range->values[0].sql) + " AND " +
                        dayComparison(*range, "<=", range->values[1].sql) + ")",
                    Kind::Number};
    Written subject = expression(*e.args[0], scope);
    Written low = expression(*e.args[1], scope), high = expression(*e.args[2], scope);
    dateOperand(low, *e.args[1], subject.kind);
    dateOperand(high, *e.args[2], subject.kind);
    numberOperand(low, subject.kind);
    numberOperand(high, subject.kind);
    numberOperand(subject, firstKnown({low.kind, high.kind}));
    return {"(" + subject.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + low.sql + " AND " +
                high.sql + ")",
            Kind::Number};
}

Written SqlWriter::like(const Expr& e, const Scope& scope) {
    std::string out = "(";
    out += expression(*e.args[0], scope).sql;
    out += e.negated ? " NOT LIKE " : " LIKE ";
    const std::string pattern = expression(*e.args[1], scope).sql;
    if (e.args.size() > 2) {
        const std::string escape = expression(*e.args[2], scope).sql;
        out += "ora_like_pattern(" + pattern + ", " + escape + ") ESCAPE " + escape;
    } else {
        out += pattern;
    }
    return {out + ")", Kind::Number};
}

Written SqlWriter::isNull(const Expr& e, const Scope& scope) {
    std::string out = "(";
    out += expression(*e.args[0], scope).sql;
    out += e.negated ? " IS NOT NULL)" : " IS NULL)";
    return {std::move(out), Kind::Number};
}

Written SqlWriter::chain(const Expr& e, const Scope& scope) {
    const std::string& first = e.operators.front();
    if (first == "AND" || first == "OR") {
        std::vector<std::string> terms;
        terms.reserve(e.args.size());
        for (const ExprPtr& part : e.args)
            terms.push_back(expression(*part, scope).sql);
        std::string out;
        writeLogicalChain(out, terms, first, 0, terms.size());
        return {std::move(out), Kind::Number};
    }
    // Left to right: each run of || is one concatenation, each run of arithmetic one call.
    Written result = expression(*e.args[0], scope);
    for (std::size_t from = 0; from < e.operators.size();) {
        const bool concatenating = e.operators[from] == "||";
        std::size_t to = from + 1;
        while (to < e.operators.size() && (e.operators[to] == "||") == concatenating)
            ++to;
        result = concatenating ? concatenation(result, e, from, to, scope)
                               : arithmetic(result, e, from, to, scope);
        from = to;
    }
    return result;
}

Written SqlWriter::concatenation(const Written& first, const Expr& e, std::size_t from,
                                 std::size_t to, const Scope& scope) {
    // A date is written in the session's format: its value is tagged as a date.
    const auto text = [](const Written& w) {
        return w.kind == Kind::Date ? "ora_date(" + w.sql + ")" : w.sql;
    };
    std::vector<std::string> parts{text(first)};
    for (std::size_t i = from; i < to; ++i)
        parts.push_back(text(expression(*e.args[i + 1], scope)));
    return {foldedCall("ora_concat", parts), Kind::Text};
}

// ora_arithmetic(steps, operand, operand ...): the steps are the operators, '+' and '-' written
// 'P' and 'M' where they make a date (within Oracle's range, or refused).
Written SqlWriter::arithmetic(const Written& first, const Expr& e, std::size_t from, std::size_t to,
                              const Scope& scope) {
    std::vector<std::string> operands{first.sql};
    std::string steps;
    Written result{{}, first.kind, first.presumed};
    for (std::size_t i = from; i < to; ++i) {
        Written operand = expression(*e.args[i + 1], scope);
        const char op = e.operators[i][0];
        // An operand of unknown kind may be a date: a sum or difference with it may be another.
        result.presumed =
            result.presumed || operand.presumed ||
            ((op == '+' || op == '-') && (result.kind == Kind::Null || operand.kind == Kind::Null));
        result.kind = arithmeticKind(op, result.kind, operand.kind);
        steps += result.kind != Kind::Date ? op : op == '+' ? 'P' : 'M';
        operands.push_back(std::move(operand.sql));
    }
    result.sql = foldedCall("ora_arithmetic", operands, &steps);
    return result;
}

// Each value of the list is compared with the subject as a comparison compares them: a text met
// by a number is read as a number, by a date as a date.
Written SqlWriter::inList(const Expr& e, const Scope& scope) {
    // The days of a short list, each a range of its own.
    constexpr std::size_t kDaysApart = 64;
    if (!e.negated && e.args.size() <= kDaysApart + 1) {
        std::vector<const Expr*> days;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            days.push_back(e.args[i].get());
        if (auto range = dayRange(*this, *e.args[0], days, scope)) {
            std::string ranges;
            for (const Written& day : range->values)
                ranges += (ranges.empty() ? "(" : " OR (") + dayBounds(*range, "=", day.sql) + ")";
            return {
                "((" + ranges + ") AND " + range->days + " IN (" + joinedSql(range->values) + "))",
                Kind::Number};
        }
    }
    Written subject = expression(*e.args[0], scope);
    std::vector<Written> values;
    Kind demanded = Kind::Null;
    for (std::size_t i = 1; i < e.args.size(); ++i) {
        values.push_back(expression(*e.args[i], scope));
        if (demanded == Kind::Null &&
            (values.back().kind == Kind::Number || values.back().kind == Kind::Date))
            demanded = values.back().kind;
    }
    dateOperand(subject, *e.args[0], demanded);
    numberOperand(subject, demanded);
    for (std::size_t i = 0; i < values.size(); ++i) {
        dateOperand(values[i], *e.args[i + 1], subject.kind);
        numberOperand(values[i], subject.kind);
    }
    return {"(" + subject.sql + (e.negated ? " NOT IN (" : " IN (") + joinedSql(values) + "))",
            Kind::Number};
}

Written SqlWriter::name(const Expr& e, const Scope& scope) {
    const std::vector<std::string>& n = e.name;
    const std::string& last = n.back();
    if ((last == "NEXTVAL" || last == "CURRVAL") && n.size() >= 2) {
        const std::vector<std::string> sequenceName(n.begin(), n.end() - 1);
        const std::string sequence = qualify(sequenceName, catalog_);
        if (!catalog_.sequenceExists(sequence))
            throw Error(2289, "sequence does not exist");
        if (sequenceRefusals_)
            throw Error(2287, "sequence number not allowed here");
        if (last == "CURRVAL")
            return {"ora_currval(" + literal(sequence) + ")", Kind::Number};
        // A reference that a row may skip cannot tell one row from the next: it draws a value of
        // its own (reference 0) rather than risk handing out the previous row's.
        const int reference = skippableDepth_ ? 0 : ++nextvalReferences_;
        return {"ora_nextval(" + literal(sequence) + ", " + std::to_string(statementSerial()) +
                    ", " + std::to_string(reference) + ")",
                Kind::Number};
    }
    Kind kind = Kind::Null;
    if (n.size() == 1) {
        const bool systemValue =
            last == "SYSDATE" || last == "SYSTIMESTAMP" || last == "CURRENT_DATE" || last == "USER";
        // A check holds for a row whenever it is read.
        if (systemValue && clause_ == Clause::Check)
            throw Error(2436, "date or system variable wrongly specified in CHECK constraint");
        if (last == "SYSDATE" || last == "SYSTIMESTAMP" || last == "CURRENT_DATE")
            return {"ora_sysdate()", Kind::Date};
        if (last == "USER")
            return {"ora_user()", Kind::Text};
        if (findColumn(scope, "", last, kind))
            return columnName(quoteName(last), kind);
        if (last == "ROWID")
            return columnName("CAST(rowid AS TEXT)", Kind::Text);
    } else if (n.size() == 2 && hasSource(scope, n[0])) {
        if (!findColumn(scope, n[0], last, kind) && namedButForCase(scope, n))
            invalidIdentifier(n);
        if (last == "ROWID")
            return columnName("CAST(" + quoteName(n[0]) + ".rowid AS TEXT)", Kind::Text);
        return columnName(quoteName(n[0]) + "." + quoteName(last), kind);
    } else if (n.size() == 3 && hasSource(scope, n[1])) {
        findColumn(scope, n[1], last, kind);
        return columnName(quoteName(n[1]) + "." + quoteName(last), kind);
    }
    const int slot = routineSlot(n);
    if (slot >= 0 && clause_ == Clause::Default)
        throw Error(4044, "procedure, function, package, or type is not allowed here");
    if (slot >= 0 && clause_ == Clause::Statement)
        return routineCall(slot, e, scope);
    if (n.size() > 2)
        invalidIdentifier(n);
    // A name of no source the statement names: the storage engine resolves it, unless it is to
    // be a column of the table a check is defined on, or a quoted name that differs from one of
    // the statement's only in case (which the storage engine would take for it).
    if (clause_ == Clause::Check || namedButForCase(scope, n))
        invalidIdentifier(n);
    if (n.size() == 2)
        return columnName(quoteName(n[0]) + "." + quoteName(n[1]), Kind::Null);
    return columnName(quoteName(last), Kind::Null);
}

Written SqlWriter::columnName(std::string sql, Kind kind) const {
    if (clause_ == Clause::Default)
        throw Error(984, "column not allowed here");
    return {std::move(sql), kind};
}

void SqlWriter::requireSubqueryAllowed() const {
    if (clause_ == Clause::Check)
        throw Error(2251, "subquery not allowed here");
    if (clause_ == Clause::Default)
        throw Error(22818, "subquery expressions not allowed here");
}

void SqlWriter::invalidIdentifier(const std::vector<std::string>& name) {
    std::string quoted;
    for (const std::string& part : name)
        quoted += (quoted.empty() ? "\"" : ".\"") + part + "\"";
    throw Error(904, quoted + ": invalid identifier");
}

}  // namespace ora
