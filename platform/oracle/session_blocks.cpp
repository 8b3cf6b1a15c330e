// A session's anonymous blocks and the calls of server routines in them: a block's text is read
// and its statements run one by one, so that a long block runs in memory that does not follow its
// length; it runs in a savepoint of the transaction and is all or nothing; its COMMIT and
// ROLLBACK are the client's; a call's arguments are the binds as they are and the values of its
// other expressions, computed in one query.
#include <new>
#include <optional>
#include <utility>

#include "platform/base/scope_exit.h"
#include "platform/oracle/parser.h"
#include "platform/oracle/session_impl.h"
#include "platform/oracle/text.h"
#include "platform/oracle/unit_spool.h"

namespace ora {

namespace {

const char* const kEndExpected = "line 1, column 1: PLS-00103: END expected";
const char* const kNoDeclarations = "line 1, column 1: PLS-00103: declarations are not supported";

// One statement of a block's text, parsed; BEGIN and DECLARE as they are read.
struct BlockPart {
    ScriptUnit unit;
    Statement statement;
};

}  // namespace

// The statements of a block's text, each parsed as it is read. Those that follow a COMMIT or a
// ROLLBACK are all read and parsed first (readAhead), so that a mistake among them undoes the
// block before anything of it is committed, as Oracle refuses such a block whole; their texts are
// spooled and parsed again as they run.
class Session::Impl::BlockParts {
  public:
    explicit BlockParts(std::istream& text) : reader_(text, ScriptReader::Split::BlockStatements) {}

    std::optional<BlockPart> next() {
        std::optional<ScriptUnit> unit = ahead_ ? ahead_->next() : reader_.next();
        if (!unit)
            return std::nullopt;
        BlockPart part{std::move(*unit), {}};
        if (!part.unit.block) {
            requireStatementText(part.unit.text, part.unit.line, part.unit.column);
            part.statement = parseBlockStatement(part.unit.text);
        }
        return part;
    }

    void readAhead() {
        if (ahead_)
            return;
        UnitSpool spool;
        while (std::optional<BlockPart> part = next())
            spool.append(part->unit);
        ahead_ = std::move(spool);
    }

  private:
    ScriptReader reader_;
    std::optional<UnitSpool> ahead_;  // the rest of the block, once read ahead
};

void Session::Impl::runBlock(std::istream& text, Plan& plan, const Binds& binds) {
    BlockParts parts(text);
    const std::optional<BlockPart> first = parts.next();
    if (!first || first->unit.keyword != "BEGIN")
        throw Error(6550,
                    first && first->unit.keyword == "DECLARE" ? kNoDeclarations : kEndExpected);
    block(parts, plan, binds, 1);
}

void Session::Impl::beginBlock() {
    if (!transactionOpen())
        beginWrite();
    run(db.get(), "SAVEPOINT ZELNA_BLOCK");
}

void Session::Impl::block(BlockParts& parts, Plan& plan, const Binds& binds, int level) {
    if (level > kMaximumNesting)
        throw nestingTooDeep();
    const bool ownTransaction = level == 1 && depth == 1 && !transaction.client;
    beginBlock();
    const ScopeFailure undo([&] {
        if (!transactionOpen())
            return;
        sqlite3_exec(db.get(), "ROLLBACK TO ZELNA_BLOCK", nullptr, nullptr, nullptr);
        sqlite3_exec(db.get(), "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
        if (ownTransaction)
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    });
    for (;;) {
        std::optional<BlockPart> part = parts.next();
        if (!part)
            throw Error(6550, kEndExpected);
        const ScriptUnit& unit = part->unit;
        const Statement& st = part->statement;
        if (unit.keyword == "DECLARE")
            throw Error(6550, kNoDeclarations);
        if (unit.keyword == "BEGIN") {
            block(parts, plan, binds, level + 1);
            continue;
        }
        if (unit.keyword == "END")
            break;
        if (st.type == StatementType::Commit || st.type == StatementType::Rollback) {
            requireClientLevel(1);
            parts.readAhead();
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
            continue;
        }
        if (st.type == StatementType::Call)
            call(st, unit, plan, binds);
        else
            runStatement(st, plan, binds, unit.offset);
        letGoPastCacheSize(plan, unit.offset);
    }
    // Nothing but blanks and comments after the outermost END.
    if (level == 1 && parts.next())
        throw Error(933, "SQL command not properly ended");
    if (transactionOpen())
        sqlite3_exec(db.get(), "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
    if (ownTransaction && transactionOpen())
        commitWrite();
}

void Session::Impl::call(const Statement& st, const ScriptUnit& unit, Plan& plan,
                         const Binds& binds) {
    const Expr& c = *st.call;
    std::string name;
    for (const std::string& part : c.name)
        name += (name.empty() ? "" : ".") + part;
    int slot = inst.slotOf(name);
    if (slot < 0)
        slot = inst.slotOf(user + "." + name);
    if (slot < 0)
        throw Error(6550, lineAndColumn(unit.text, c.offset, unit.line, unit.column) +
                              ":\nPLS-00201: identifier '" + name + "' must be declared");
    if (c.args.size() > kMostRoutineArguments)
        throw Error(939, "too many arguments for function");
    std::vector<Value> arguments(c.args.size());
    std::vector<const Expr*> computed;
    std::vector<std::size_t> computedAt;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const Expr& a = *c.args[i];
        if (a.type == ExprType::Bind) {
            const auto it = binds.find(a.text);
            if (it == binds.end())
                throw Error(1008, "not all variables bound");
            if (it->second.kind() == Kind::Text)
                requireUtf8(a.text, it->second);
            arguments[i] = it->second;
        } else {
            computedAt.push_back(i);
            computed.push_back(&a);
        }
    }
    if (!computedAt.empty()) {
        auto& slotPrepared = plan.parts[unit.offset];
        if (!slotPrepared)
            slotPrepared =
                cached(prepare(translateExpressions(computed, *this), StatementType::Select));
        std::unique_ptr<Cursor> values = query(*slotPrepared, binds);
        values->next();
        for (std::size_t k = 0; k < computedAt.size(); ++k)
            arguments[computedAt[k]] = values->value(k);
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
