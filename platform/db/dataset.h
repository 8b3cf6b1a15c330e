// TDataSet: the records of a result held in memory, a current record, the browse, edit and insert
// states, the events the windows bind, and cached updates written back through an update object.
//
// Open reads every row. Edit, Insert and Append work on an edit buffer; Post moves it into the
// cache (with cached updates) or writes it at once through the update object (without). The
// cache keeps the values read from the database as the old values until CommitUpdates.
// ApplyUpdates writes the pending changes in the order deletions, then the other records in
// order; outside a transaction it runs in one of its own, so a failure changes nothing. What it
// applied is not applied again, unless the transaction it ran in is rolled back; the cache stays
// pending until CommitUpdates or CancelUpdates.
#pragma once

#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/record_store.h"
#include "platform/db/types.h"

namespace db {

class TDatabase;
class TDataSource;
class TUpdateSQL;
enum class DataEvent;

class TDataSet : public TransactionListener {
  public:
    using Event = std::function<void(TDataSet&)>;

    explicit TDataSet(std::string name = {});
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    std::string Name;  // prefixes the layer's error texts ("MainTable: Field 'X' not found")

    bool Active() const { return state_ != dsInactive; }
    void Open();
    void Close();
    TDataSetState State() const { return state_; }

    // Fields: those declared before opening (AddField), otherwise one per result column.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) const;
    TField& FieldByName(const std::string& name) const;  // EDatabaseError when absent
    TField* FindField(const std::string& name) const;
    TField& AddField(std::unique_ptr<TField> field);  // only while closed
    template <class Field>
    Field& AddField(const std::string& name, TFieldKind kind = fkData) {
        auto field = std::make_unique<Field>();
        field->FieldName = name;
        field->FieldKind = kind;
        return static_cast<Field&>(AddField(std::move(field)));
    }

    void First();
    void Next() { MoveBy(1); }
    int MoveBy(int distance);  // the distance moved
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    int RecNo() const;  // from 1; 0 without a current record
    void SetRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const;

    void Edit();  // on an empty dataset, inserts
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a changed record, cancels an unchanged one
    bool Modified() const { return modified_; }
    bool CanModify() const;

    bool CachedUpdates = false;
    void SetUpdateObject(TUpdateSQL* updateObject);
    TUpdateSQL* UpdateObject() const { return updateObject_; }
    bool UpdatesPending() const;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll, OnCalcFields;

    // The database the dataset runs on (connected by itself when needed).
    virtual TDatabase& Database() = 0;

  protected:
    // Runs the dataset's statement; the rows are read from the cursor returned.
    virtual std::unique_ptr<ora::Cursor> openCursor() = 0;
    std::string errorPrefix() const { return Name.empty() ? std::string() : Name + ": "; }

  private:
    friend class TField;
    friend class TUpdateSQL;
    friend class TDataSource;
    friend class TDatabase;

    using Values = std::pmr::vector<ora::Value>;

    struct Record {
        Record() = default;
        explicit Record(std::pmr::memory_resource* storage) : values(storage) {}
        Values values;
        std::unique_ptr<Values> original;  // as read, once changed in the cache
        TUpdateStatus status = usUnmodified;
        bool applied = false;  // written by ApplyUpdates, kept until CommitUpdates
    };

    void checkActive() const;
    void checkEditing() const;
    void checkCanModify() const;
    void bindFields(const std::vector<ora::Column>& columns);
    void read(ora::Cursor& cursor);
    void releaseRecords();
    Record* newRecord();  // in storage_; the caller places it in records_
    void copyIntoStorage(const ora::Value& value, ora::Value& into);  // a text's characters
    void dropRecord(Record* record);         // takes it out of records_ and destroys it
    void dropRecords(TUpdateStatus status);  // those of this status
    void recalc(Values& values);

    const Values* activeValues() const;
    ora::Value fieldValue(const TField& field, const Values* values) const;
    ora::Value oldValue(const TField& field) const;
    void setFieldValue(TField& field, ora::Value value);
    ora::Value lookupValue(const TField& field, const Values* values) const;
    ora::Value valueAt(const TField& field, int recNo) const;

    void insertAt(std::size_t position);
    void moveTo(std::size_t row);  // with the scroll events
    void beginScroll();
    void endScroll(int distance);
    void clearBlobFlags();
    void removeFromView(Record* record);
    void rebuildView();
    TDatabase& activeDatabase();  // the database it is open on
    // Those of the database it is open on; the process's while closed.
    const FormatSettings& formatSettings() const;
    void applyNow(TUpdateKind kind, Record& record);
    void applyRecord(TUpdateKind kind, Record& record);
    void transactionEnded(bool committed) override;
    void forgetTentative();

    void dataEvent(DataEvent event, TField* field = nullptr, int distance = 0);
    void addSource(TDataSource& source);
    void removeSource(TDataSource& source);

    TDataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    bool declared_ = false;  // fields_ came from AddField
    int slots_ = 0;
    // The records of one open, their values and the characters of their texts as read, in a
    // store emptied when the records are released: a record dropped or a text changed before
    // that leaves its memory unused until then.
    RecordStore storage_;
    std::vector<Record*> records_;  // in order, deleted ones included
    std::vector<Record*> view_;     // the records shown, in order
    std::size_t current_ = 0;
    bool bof_ = true, eof_ = true;
    Values editBuffer_;
    Record* inserted_ = nullptr;  // the record being inserted, not yet posted
    bool modified_ = false;
    Values* calcValues_ = nullptr;
    Record* applying_ = nullptr;
    std::vector<Record*> tentative_;  // applied inside a transaction still open
    Connection* tentativeConnection_ = nullptr;
    TUpdateSQL* updateObject_ = nullptr;
    TDatabase* database_ = nullptr;  // the database it is attached to while open
    std::vector<TDataSource*> sources_;
};

}  // namespace db
