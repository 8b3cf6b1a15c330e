// TDataSource and TDataLink: how data-aware controls follow a dataset. A control derives from
// TDataLink, points it at a data source and is told when the dataset opens or closes, when its
// data or current record changes, when a field of the current record changes, when its state
// changes, and when it must hand its pending text to its field (before a post). The control reads
// what it shows through DataSet(): FieldByName(...).DisplayText() for the current record, or
// Fields(i).DisplayTextAt(recNo) for the rows of a grid.
#pragma once

#include <functional>
#include <vector>

#include "platform/db/types.h"

namespace db {

class TDataSet;
class TField;
class TDataSource;

enum class DataEvent {
    ActiveChanged,    // opened or closed
    StateChanged,     // browse, edit or insert
    DataSetChanged,   // records added, removed or reread
    DataSetScrolled,  // another record became current
    RecordChanged,    // the current record's values changed (field given when only one did)
    UpdateData,       // controls hand their pending text to their fields
};

class TDataLink {
  public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    // Puts the dataset into edit mode when the data source allows; true when it is editing.
    bool Edit();

    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int /*distance*/) {}
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void UpdateData() {}

  private:
    friend class TDataSource;
    TDataSource* source_ = nullptr;
};

class TDataSource {
  public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* dataSet) { SetDataSet(dataSet); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool AutoEdit = true;
    bool Enabled = true;

    std::function<void(TDataSource&, TField*)> OnDataChange;
    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&)> OnUpdateData;

  private:
    friend class TDataSet;
    friend class TDataLink;
    void notify(DataEvent event, TField* field, int distance);

    TDataSet* dataSet_ = nullptr;
    std::vector<TDataLink*> links_;
};

}  // namespace db
