// Cached updates written in one transaction.
#include "forms/cached_transaction.h"

#include "platform/base/scope_exit.h"
#include "platform/db/database.h"

void applyInTransaction(db::TDataSet& dataSet, const std::function<void()>& work,
                        const std::function<void()>& undo) {
    db::TDatabase& base = dataSet.Database();
    if (!base.InTransaction())
        base.StartTransaction();
    {
        const ScopeFailure undoCache(undo);
        const ScopeFailure rollback([&base] {
            if (base.InTransaction())
                base.Rollback();
        });
        work();
        if (base.InTransaction())
            base.Commit();
    }
    dataSet.CommitUpdates();
}
