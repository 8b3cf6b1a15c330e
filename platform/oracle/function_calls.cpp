// Function calls in the writer's text: the aggregates and window functions, the special forms of
// the dialect (NVL, DECODE, TRUNC and ROUND, TRIM, GREATEST and LEAST, ...), the plain functions
// of the dialect's table, and the server routines that SQL may call.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/oracle/dialect_functions.h"
#include "platform/oracle/implicit_conversions.h"
#include "platform/oracle/server.h"
#include "platform/oracle/sql_text.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

namespace {

// Oracle's bound on the arguments of one function call.
constexpr std::size_t kMostArguments = 255;

void checkArity(const Expr& e, std::size_t fewest, std::size_t most) {
    if (e.args.size() < fewest)
        throw Error(938, "not enough arguments for function");
    if (e.args.size() > most)
        throw Error(939, "too many arguments for function");
}

bool isAggregate(std::string_view fn) {
    static constexpr std::string_view kAggregates[] = {"COUNT", "SUM",        "AVG",  "MIN",
                                                       "MAX",   "ROW_NUMBER", "RANK", "DENSE_RANK"};
    return std::find(std::begin(kAggregates), std::end(kAggregates), fn) != std::end(kAggregates);
}

}  // namespace

struct SqlWriter::SpecialForm {
    std::string_view name;
    std::size_t fewest, most;
    Written (SqlWriter::*write)(const Expr&, const Scope&);
};

const SqlWriter::SpecialForm* SqlWriter::specialForm(std::string_view name) {
    static constexpr SpecialForm kSpecialForms[] = {
        {"NVL", 2, 2, &SqlWriter::nvl},
        {"NVL2", 3, 3, &SqlWriter::nvl2},
        {"COALESCE", 1, kMostArguments, &SqlWriter::coalesce},
        {"DECODE", 3, kMostArguments, &SqlWriter::decode},
        {"TRUNC", 1, 2, &SqlWriter::truncOrRound},
        {"ROUND", 1, 2, &SqlWriter::truncOrRound},
        {"TRIM", 1, 2, &SqlWriter::trim},
        {"GREATEST", 1, kMostArguments, &SqlWriter::greatestOrLeast},
        {"LEAST", 1, kMostArguments, &SqlWriter::greatestOrLeast},
        {"CAST", 1, 1, &SqlWriter::cast},
    };
    for (const SpecialForm& form : kSpecialForms)
        if (form.name == name)
            return &form;
    return nullptr;
}

bool SqlWriter::isDialectFunction(const Expr& call) {
    if (call.name.size() != 1 || call.over || isAggregate(call.name[0]))
        return false;
    return specialForm(call.name[0]) || plainFunction(call.name[0]);
}

Written SqlWriter::call(const Expr& e, const Scope& scope) {
    const std::string fn = e.name.size() == 1 ? e.name[0] : "";
    if (isAggregate(fn))
        return aggregate(e, scope);
    if (e.over)
        throw Error(30484, "missing window specification for this function");
    if (const SpecialForm* form = specialForm(fn)) {
        checkArity(e, form->fewest, form->most);
        return (this->*form->write)(e, scope);
    }
    if (const PlainFunction* function = plainFunction(fn))
        return plainCall(*function, e, scope);
    const int slot = routineSlot(e.name);
    if (slot >= 0 && clause_ == Clause::Default)
        throw Error(4044, "procedure, function, package, or type is not allowed here");
    if (slot >= 0 && clause_ == Clause::Statement)
        return routineCall(slot, e, scope);
    invalidIdentifier(e.name);
}

Written SqlWriter::aggregate(const Expr& e, const Scope& scope) {
    const std::string& fn = e.name[0];
    // A check or a default is a value of one row.
    if (clause_ != Clause::Statement && e.over)
        throw Error(30483, "window  functions are not allowed here");
    if (clause_ != Clause::Statement)
        throw Error(934, "group function is not allowed here");
    // SUM and AVG add NUMBER values in exact decimal.
    std::string out = (fn == "SUM" ? "ora_sum" : fn == "AVG" ? "ora_avg" : fn) + "(";
    Written result{{}, Kind::Number};
    if (e.star) {
        out += "*";
    } else {
        if (e.distinct)
            out += "DISTINCT ";
        std::vector<Written> arguments;
        for (const ExprPtr& argument : e.args)
            arguments.push_back(expression(*argument, scope));
        out += joinedSql(arguments);
        if ((fn == "MIN" || fn == "MAX") && !arguments.empty()) {
            result.kind = arguments[0].kind;
            result.presumed = arguments[0].presumed;
        }
    }
    out += ")";
    if (e.over)
        out += window(*e.over, scope);
    result.sql = std::move(out);
    return result;
}

// The engine function of the table's row on the arguments the row says, and the kind it says.
Written SqlWriter::plainCall(const PlainFunction& function, const Expr& e, const Scope& scope) {
    checkArity(e, function.fewest, function.most);
    std::vector<Written> arguments;
    for (std::size_t i = 0; i < function.most; ++i) {
        if (i < e.args.size())
            arguments.push_back(expression(*e.args[i], scope));
        else if (!function.omitted.empty())
            arguments.push_back({std::string(function.omitted)});
    }
    const Kind first = arguments[0].kind;
    switch (function.then) {
        case Then::Nothing:
            break;
        case Then::FirstKind:
            arguments.push_back({kindHint(first)});
            break;
        case Then::Leading:
            arguments.push_back({"'LEADING'"});
            break;
        case Then::Trailing:
            arguments.push_back({"'TRAILING'"});
            break;
    }
    std::string sql = std::string(function.engine) + "(" + joinedSql(arguments) + ")";
    switch (function.gives) {
        case Gives::Number:
            return {std::move(sql), Kind::Number};
        case Gives::Text:
            return {std::move(sql), Kind::Text};
        case Gives::Date:
            return {std::move(sql), Kind::Date};
        case Gives::FirstArgument:
            break;
    }
    return {std::move(sql), first};
}

// NVL and NVL2 give the kind of their first value; of the other where it has none, as a guess.
Written SqlWriter::nvl(const Expr& e, const Scope& scope) {
    Written a = expression(*e.args[0], scope), b = expression(*e.args[1], scope);
    return {"coalesce(" + a.sql + ", " + b.sql + ")", firstKnown({a.kind, b.kind}),
            a.kind == Kind::Null || a.presumed};
}

Written SqlWriter::nvl2(const Expr& e, const Scope& scope) {
    Written b = expression(*e.args[1], scope), c = expression(*e.args[2], scope);
    return {"CASE WHEN " + expression(*e.args[0], scope).sql + " IS NOT NULL THEN " + b.sql +
                " ELSE " + c.sql + " END",
            firstKnown({b.kind, c.kind}), b.kind == Kind::Null || b.presumed};
}

Written SqlWriter::coalesce(const Expr& e, const Scope& scope) {
    std::vector<Written> arguments;
    std::vector<std::string> operands;
    for (const ExprPtr& argument : e.args) {
        arguments.push_back(expression(*argument, scope));
        operands.push_back(arguments.back().sql);
    }
    return {operands.size() == 1 ? operands[0] : foldedCall("coalesce", operands),
            arguments[0].kind, arguments[0].presumed};
}

// The subject and every search value compare as the first search value's type; the result has
// the kind of the first result that has one.
Written SqlWriter::decode(const Expr& e, const Scope& scope) {
    Written subject = expression(*e.args[0], scope);
    const Written firstSearch = expression(*e.args[1], scope);
    const Kind type = firstSearch.presumed ? Kind::Null : firstSearch.kind;
    convertTo(subject, *e.args[0], type);
    std::string out = "CASE";
    Written result;
    const auto give = [&](const Expr& x, bool first) {
        Written w = expression(x, scope);
        if (result.kind == Kind::Null) {
            result.kind = w.kind;
            result.presumed = w.presumed || !first;
        }
        return w.sql;
    };
    std::size_t i = 1;
    for (; i + 1 < e.args.size(); i += 2) {
        Written search = i == 1 ? firstSearch : expression(*e.args[i], scope);
        convertTo(search, *e.args[i], type);
        out +=
            " WHEN " + subject.sql + " IS " + search.sql + " THEN " + give(*e.args[i + 1], i == 1);
    }
    if (i < e.args.size())
        out += " ELSE " + give(*e.args[i], false);
    result.sql = out + " END";
    return result;
}

// TRUNC and ROUND of a date where the value is one or the unit is a text (a format), of a number
// otherwise.
Written SqlWriter::truncOrRound(const Expr& e, const Scope& scope) {
    const bool trunc = e.name[0] == "TRUNC";
    const bool unit = e.args.size() > 1;
    Written value = expression(*e.args[0], scope);
    if (stored_ && trunc && value.kind == Kind::Date && !unit)
        return {wholeDays(value.sql), Kind::Date};
    if (value.kind == Kind::Date || (unit && e.args[1]->type == ExprType::String)) {
        return {(trunc ? "ora_trunc_date(" : "ora_round_date(") + value.sql + ", " +
                    (unit ? expression(*e.args[1], scope).sql : "'DD'") + ")",
                Kind::Date};
    }
    // A value of unknown kind may be a date at run time.
    return {(trunc ? "ora_trunc(" : "ora_round(") + value.sql + ", " +
                (unit ? expression(*e.args[1], scope).sql : "0") + ")",
            Kind::Number, value.kind == Kind::Null || value.presumed};
}

// TRIM([LEADING|TRAILING|BOTH] [chars] FROM text), parsed as the text, the characters if any and
// the side in the call's text.
Written SqlWriter::trim(const Expr& e, const Scope& scope) {
    const std::string side = e.text.empty() ? "BOTH" : e.text;
    const std::string text = expression(*e.args[0], scope).sql;
    return {"ora_trim(" + text + ", " +
                (e.args.size() > 1 ? expression(*e.args[1], scope).sql : "' '") + ", '" + side +
                "')",
            Kind::Text};
}

// The arguments compare as the first one's type, and the result has its kind.
Written SqlWriter::greatestOrLeast(const Expr& e, const Scope& scope) {
    std::vector<Written> arguments;
    for (const ExprPtr& argument : e.args)
        arguments.push_back(expression(*argument, scope));
    const Kind type = arguments[0].presumed ? Kind::Null : arguments[0].kind;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        convertTo(arguments[i], *e.args[i], type);
    if (arguments.size() == 1)
        return arguments[0];
    std::vector<std::string> operands;
    operands.reserve(arguments.size());
    for (const Written& w : arguments)
        operands.push_back(w.sql);
    return {foldedCall(e.name[0] == "GREATEST" ? "max" : "min", operands), arguments[0].kind,
            arguments[0].presumed};
}

int SqlWriter::routineSlot(const std::vector<std::string>& name) {
    const int slot = catalog_.routineSlot(joined(name, '.'));
    if (slot >= 0)
        return slot;
    return catalog_.routineSlot(catalog_.currentSchema() + "." + joined(name, '.'));
}

Written SqlWriter::routineCall(int slot, const Expr& e, const Scope& scope) {
    checkArity(e, 0, kMostRoutineArguments);
    std::string out = "ora_call(" + std::to_string(slot);
    for (const ExprPtr& arg : e.args) {
        Written w = arg->type == ExprType::Bind ? taggedBind(arg->text) : expression(*arg, scope);
        out += ", " + (w.kind == Kind::Date ? "ora_date(" + w.sql + ")" : w.sql);
    }
    return {out + ")", Kind::Null};
}

}  // namespace ora
