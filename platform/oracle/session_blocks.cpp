// A session's anonymous blocks and the calls of server routines in them. A block is compiled whole
// before any of it runs: its text is read statement by statement, each statement parsed and what
// it names resolved (its tables, columns and sequences by preparing it against the storage engine,
// its routine in the registry, its binds among those given), then let go, and the statements are
// kept as read in a spool; a failure refuses the block with nothing of it run. The statements then
// run one by one from the spool, parsed again, so that a long block takes memory that does not
// follow its length. A block runs in a savepoint of the transaction and is all or nothing up to
// its COMMITs; its COMMIT and ROLLBACK are the client's; a statement that fails as it runs tells
// where it begins. A call's arguments are the binds as they are and the values of its other
// expressions, computed in one query.
#include <new>
#include <optional>
#include <utility>

#include "platform/base/scope_exit.h"
#include "platform/oracle/parser.h"
#include "platform/oracle/session_impl.h"
#include "platform/oracle/sql_text.h"
#include "platform/oracle/text.h"
#include "platform/oracle/unit_spool.h"

namespace ora {

namespace {

// Where a unit's text, or the character at `offset` of it, stands in the block's text.
std::string placeOf(const ScriptUnit& unit, std::size_t offset = 0) {
    return lineAndColumn(unit.text, offset, unit.line, unit.column);
}

Error endExpected(const std::string& place) {
    return blockCompileError(place, "PLS-00103: END expected");
}

bool writes(StatementType type) {
    return type == StatementType::Insert || type == StatementType::Update ||
           type == StatementType::Delete;
}

}  // namespace

void Session::Impl::runBlock(std::istream& text, int firstLine, int firstColumn, Plan& plan,
                             const BindsView& binds) {
    UnitSpool units;
    compileBlock(text, firstLine, firstColumn, plan, binds, units);
    units.next();  // the outermost BEGIN
    block(units, plan, binds, true);
}

void Session::Impl::compileBlock(std::istream& text, int firstLine, int firstColumn, Plan& plan,
                                 const BindsView& binds, UnitSpool& units) {
    ScriptReader reader(text, ScriptReader::Split::BlockStatements, firstLine, firstColumn);
    int open = 0;  // the blocks begun and not yet ended
    bool begun = false;
    std::optional<ScriptUnit> last;  // the unit read last: the text read ends with it
    while (std::optional<ScriptUnit> unit = reader.next()) {
        // Nothing but blanks and comments after the outermost END.
        if (begun && open == 0)
            throw Error(933, "SQL command not properly ended");
        if (unit->keyword == "DECLARE")
            throw blockCompileError(placeOf(*unit), "PLS-00103: declarations are not supported");
        if (unit->keyword == "BEGIN") {
            begun = true;
            if (++open > kMaximumNesting)
                throw nestingTooDeep();
        } else if (!begun) {
            throw endExpected(placeOf(*unit));
        } else {
            requireStatementText(unit->text, unit->line, unit->column);
            const Statement st = parseBlockStatement(unit->text, unit->line, unit->column);
            if (unit->keyword == "END")
                --open;
            else
                resolve(st, *unit, plan, binds);
        }
        units.append(*unit);
        last = std::move(unit);
    }
    if (!last)
        throw endExpected(lineAndColumn({}, 0, firstLine, firstColumn));
    // At the end of the last statement read, where a text cut short ends without its ";".
    if (open > 0)
        throw endExpected(placeOf(*last, last->text.find_last_not_of(" \t\r\n") + 1));
}

void Session::Impl::resolve(const Statement& st, const ScriptUnit& unit, Plan& plan,
                            const BindsView& binds) {
    const bool call = st.type == StatementType::Call;
    if (call)
        calledSlot(*st.call, unit);
    else if (!writes(st.type))
        return;
    Prepared* prepared = nullptr;
    try {
        prepared =
            call ? argumentsQuery(*st.call, plan, unit.offset) : &partFor(plan, st, unit.offset);
    } catch (const Error& failure) {
        throw blockCompileError(placeOf(unit), std::string("PL/SQL: ") + failure.what());
    }
    if (prepared)
        prepared->parameters.requireBound(binds);
    if (call)
        for (const ExprPtr& argument : st.call->args)
            if (argument->type == ExprType::Bind && !binds.find(argument->text))
                throw Error(1008, "not all variables bound");
    letGoPastCacheSize(plan, unit.offset);
}

void Session::Impl::beginBlock() {
    if (!transactionOpen())
        beginWrite();
    run(db.get(), "SAVEPOINT ZELNA_BLOCK");
}

void Session::Impl::block(UnitSpool& units, Plan& plan, const BindsView& binds, bool outermost) {
    const bool ownTransaction = outermost && depth == 1 && !transaction.client;
    beginBlock();
    const ScopeFailure undo([&] {
        if (!transactionOpen())
            return;
        sqlite3_exec(db.get(), "ROLLBACK TO ZELNA_BLOCK", nullptr, nullptr, nullptr);
        sqlite3_exec(db.get(), "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
        if (ownTransaction)
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    });
    for (std::optional<ScriptUnit> unit; (unit = units.next()) && unit->keyword != "END";) {
        if (unit->keyword == "BEGIN") {
            block(units, plan, binds, false);
            continue;
        }
        try {
            blockStatement(*unit, plan, binds);
        } catch (Error& failure) {
            // The client's block tells where its statement failed; one that a server routine runs
            // leaves it to the call in the client's.
            if (depth == 1)
                failure.placeAt(unit->line, unit->column);
            throw;
        }
    }
    if (transactionOpen())
        sqlite3_exec(db.get(), "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
    if (ownTransaction && transactionOpen())
        commitWrite();
}

void Session::Impl::blockStatement(const ScriptUnit& unit, Plan& plan, const BindsView& binds) {
    const Statement st = parseBlockStatement(unit.text, unit.line, unit.column);
    if (st.type == StatementType::Commit || st.type == StatementType::Rollback) {
        requireClientLevel(1);
        if (st.type == StatementType::Commit)
            requireLiveTransaction();
        transaction.lost = false;  // a rollback ends the lost unit of work
        if (transactionOpen()) {
            if (st.type == StatementType::Commit)
                commitWrite();
            else
                run(db.get(), "ROLLBACK");
        }
        beginBlock();
        return;
    }
    if (st.type == StatementType::Call)
        call(st, unit, plan, binds);
    else
        runStatement(st, plan, binds, unit.offset);
    letGoPastCacheSize(plan, unit.offset);
}

int Session::Impl::calledSlot(const Expr& call, const ScriptUnit& unit) {
    const std::string name = joined(call.name, '.');
    int slot = inst.slotOf(name);
    if (slot < 0)
        slot = inst.slotOf(user + "." + name);
    if (slot < 0)
        throw blockCompileError(placeOf(unit, call.offset),
                                "PLS-00201: identifier '" + name + "' must be declared");
    if (call.args.size() > kMostRoutineArguments)
        throw Error(939, "too many arguments for function");
    return slot;
}

Prepared* Session::Impl::argumentsQuery(const Expr& call, Plan& plan, std::size_t part) {
    std::vector<const Expr*> computed;
    for (const ExprPtr& argument : call.args)
        if (argument->type != ExprType::Bind)
            computed.push_back(argument.get());
    if (computed.empty())
        return nullptr;
    std::unique_ptr<Prepared>& prepared = plan.parts[part];
    if (!prepared)
        prepared = cached(prepare(translateExpressions(computed, *this), StatementType::Select));
    return prepared.get();
}

void Session::Impl::call(const Statement& st, const ScriptUnit& unit, Plan& plan,
                         const BindsView& binds) {
    const Expr& c = *st.call;
    const int slot = calledSlot(c, unit);
    std::vector<Value> arguments(c.args.size());
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const Expr& a = *c.args[i];
        if (a.type != ExprType::Bind)
            continue;
        const Value* bound = binds.find(a.text);
        if (!bound)
            throw Error(1008, "not all variables bound");
        if (bound->kind() == Kind::Text)
            requireUtf8(a.text, *bound);
        arguments[i] = *bound;
    }
    if (Prepared* computing = argumentsQuery(c, plan, unit.offset)) {
        std::unique_ptr<Cursor> values = query(*computing, binds);
        values->next();
        std::size_t k = 0;
        for (std::size_t i = 0; i < c.args.size(); ++i)
            if (c.args[i]->type != ExprType::Bind)
                arguments[i] = values->value(k++);
    }
    Routine routine = inst.routine(slot);
    try {
        routine(owner, arguments);
    } catch (const Error&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;  // Oracle's lack of memory (ORA-04030)
    } catch (const std::exception& e) {
        throw Error(6510, std::string("PL/SQL: unhandled exception: ") + e.what());
    }
}

}  // namespace ora
