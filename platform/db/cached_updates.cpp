// Cached updates of a dataset: the pending changes of its records, written back through its
// update object (see dataset.h for the rules).
#include <algorithm>
#include <memory>

#include "platform/base/scope_exit.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/update_sql.h"

namespace db {

void TDataSet::SetUpdateObject(TUpdateSQL* updateObject) {
    if (updateObject_ && updateObject_->DataSet == this)
        updateObject_->DataSet = nullptr;
    updateObject_ = updateObject;
    if (updateObject_)
        updateObject_->DataSet = this;
}

bool TDataSet::UpdatesPending() const {
    return std::any_of(records_.begin(), records_.end(), [&](const auto& record) {
        return record != inserted_ && record->status != usUnmodified;
    });
}

TDatabase& TDataSet::activeDatabase() {
    return database_ ? *database_ : Database();
}

void TDataSet::applyRecord(TUpdateKind kind, Record& record) {
    if (!updateObject_)
        throw EDatabaseError(errorPrefix() + "No update object");
    applying_ = &record;
    const ScopeExit done([this] { applying_ = nullptr; });
    updateObject_->Apply(kind);
}

void TDataSet::applyNow(TUpdateKind kind, Record& record) {
    Record change;
    change.status = kind == ukInsert ? usInserted : usModified;
    change.values = kind == ukDelete ? record.values : editBuffer_;
    if (kind != ukInsert)
        change.original = std::make_unique<Values>(record.values);
    applyRecord(kind, change);
}

void TDataSet::ApplyUpdates() {
    checkActive();
    CheckBrowseMode();
    if (!CachedUpdates)
        throw EDatabaseError(errorPrefix() + "Not in cached update mode");
    std::vector<std::pair<TUpdateKind, Record*>> work;
    for (const auto& record : records_)
        if (record->status == usDeleted && !record->applied)
            work.emplace_back(ukDelete, record);
    for (const auto& record : records_) {
        if (record->applied)
            continue;
        if (record->status == usModified)
            work.emplace_back(ukModify, record);
        if (record->status == usInserted)
            work.emplace_back(ukInsert, record);
    }
    if (work.empty())
        return;
    Connection& connection = activeDatabase().connection();
    const bool own = !connection.InTransaction();
    if (own)
        connection.StartTransaction();
    {
        // A failure of the rollback is dropped: the failure of the apply is the one to report.
        const ScopeFailure rollback([&] {
            if (own && connection.InTransaction())
                connection.Rollback();
        });
        for (auto& [kind, record] : work)
            applyRecord(kind, *record);
        if (own)
            connection.Commit();
    }
    for (auto& item : work)
        item.second->applied = true;
    if (own)
        return;
    for (auto& item : work)
        tentative_.push_back(item.second);
    if (tentativeConnection_ && tentativeConnection_ != &connection)
        tentativeConnection_->removeTransactionListener(*this);
    tentativeConnection_ = &connection;
    connection.addTransactionListener(*this);
}

void TDataSet::transactionEnded(bool committed) {
    if (!committed)
        for (auto* record : tentative_)
            record->applied = false;
    tentative_.clear();
    tentativeConnection_ = nullptr;
}

void TDataSet::forgetTentative() {
    if (tentativeConnection_)
        tentativeConnection_->removeTransactionListener(*this);
    tentativeConnection_ = nullptr;
    tentative_.clear();
}

void TDataSet::CommitUpdates() {
    checkActive();
    forgetTentative();
    dropRecords(usDeleted);
    for (auto& record : records_) {
        if (record == inserted_)
            continue;
        record->status = usUnmodified;
        record->original.reset();
        record->applied = false;
    }
}

void TDataSet::CancelUpdates() {
    checkActive();
    Cancel();
    forgetTentative();
    dropRecords(usInserted);
    for (auto& record : records_) {
        if (record->original)
            record->values = std::move(*record->original);
        record->original.reset();
        record->status = usUnmodified;
        record->applied = false;
        recalc(record->values);
    }
    rebuildView();
    dataEvent(DataEvent::DataSetChanged);
}

void TDataSet::dropRecords(TUpdateStatus status) {
    const auto dropped = std::stable_partition(records_.begin(), records_.end(),
                                               [&](Record* r) { return r->status != status; });
    for (auto record = dropped; record != records_.end(); ++record)
        std::destroy_at(*record);
    records_.erase(dropped, records_.end());
}

void TDataSet::rebuildView() {
    view_ = records_;
    if (current_ >= view_.size())
        current_ = view_.empty() ? 0 : view_.size() - 1;
    bof_ = eof_ = view_.empty();
}

}  // namespace db
