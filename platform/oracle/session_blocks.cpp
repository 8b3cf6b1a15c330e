// A session's anonymous blocks and the calls of server routines in them: a block runs its
// statements in a savepoint of the transaction and is all or nothing; its COMMIT and ROLLBACK are
// the client's; a call's arguments are the binds as they are and the values of its other
// expressions, computed in one query.
#include <new>

#include "platform/base/scope_exit.h"
#include "platform/oracle/session_impl.h"
#include "platform/oracle/text.h"

namespace ora {

void Session::Impl::beginBlock() {
    if (!transactionOpen())
        beginWrite();
    run(db.get(), "SAVEPOINT ZELNA_BLOCK");
}

void Session::Impl::block(const Block& b, Plan& plan, const Binds& binds) {
    const bool ownTransaction = depth == 1 && !transaction.client;
    beginBlock();
    const ScopeFailure undo([&] {
        if (!transactionOpen())
            return;
        sqlite3_exec(db.get(), "ROLLBACK TO ZELNA_BLOCK", nullptr, nullptr, nullptr);
        sqlite3_exec(db.get(), "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
        if (ownTransaction)
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    });
    for (const Statement& st : b.statements) {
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
        } else {
            runStatement(st, plan, binds, true);
            letGoPastCacheSize(plan, st);
        }
    }
    if (transactionOpen())
        sqlite3_exec(db.get(), "RELEASE ZELNA_BLOCK", nullptr, nullptr, nullptr);
    if (ownTransaction && transactionOpen())
        commitWrite();
}

void Session::Impl::call(const Statement& st, Plan& plan, const Binds& binds) {
    const Expr& c = *st.call;
    std::string name;
    for (const std::string& part : c.name)
        name += (name.empty() ? "" : ".") + part;
    int slot = inst.slotOf(name);
    if (slot < 0)
        slot = inst.slotOf(user + "." + name);
    if (slot < 0)
        throw Error(6550, lineAndColumn(plan.sql, c.offset) + ":\nPLS-00201: identifier '" + name +
                              "' must be declared");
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
        auto& slotPrepared = plan.parts[&c];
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
