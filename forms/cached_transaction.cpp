// Cached updates written in one transaction.
#include "forms/cached_transaction.h"

#include "platform/db/database.h"

void applyInTransaction(db::TDataSet& dataSet, const std::function<void()>& work,
                        const std::function<void()>& undo) {
    db::TDatabase& base = dataSet.Database();
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        work();
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        // The clean-up steps must not hide the failure being reported.
        try {
            if (base.InTransaction())
                base.Rollback();
        } catch (...) {
        }
        try {
            undo();
        } catch (...) {
        }
        throw;
    }
    dataSet.CommitUpdates();
}
