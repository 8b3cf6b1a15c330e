// A dataset walked by a report layout: each record is a row, its fields are read by name as
// numbers, dates (QDateTime) or texts, and a null value is an empty QVariant. DataSetRecord is the
// dataset's current record for the items outside the band that walks it: a walk that passed the
// last row leaves it there, so totals and headers read after the rows still show it.
#pragma once

#include "platform/db/dataset.h"
#include "platform/report/row_source.h"

class DataSetRows : public report::RowSource {
  public:
    explicit DataSetRows(db::TDataSet& dataSet) : dataSet_(dataSet) {}
    db::TDataSet& dataSet() const { return dataSet_; }

    void first() override { dataSet_.First(); }
    void next() override { dataSet_.Next(); }
    bool eof() const override { return !dataSet_.Active() || dataSet_.Eof(); }
    QVariant value(const QString& field) const override;

  private:
    db::TDataSet& dataSet_;
};

class DataSetRecord : public DataSetRows {
  public:
    using DataSetRows::DataSetRows;
    bool eof() const override { return !dataSet().Active() || dataSet().IsEmpty(); }
};
