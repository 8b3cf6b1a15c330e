// The data a report walks: a source of rows whose fields are read by name. The layer knows
// nothing of the database; an adapter turns a query into a RowSource, and TableRows holds rows
// in memory.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace report {

class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The current row's value of a field; throws std::out_of_range for a field it does not have.
    virtual QVariant value(const QString& field) const = 0;
};

class TableRows : public RowSource {
  public:
    explicit TableRows(QStringList fields);
    // Throws std::invalid_argument when the row has another number of values than fields.
    void addRow(QVariantList values);
    int rowCount() const { return static_cast<int>(rows_.size()); }

    void first() override { current_ = 0; }
    void next() override { ++current_; }
    bool eof() const override { return current_ >= rows_.size(); }
    QVariant value(const QString& field) const override;

  private:
    QStringList fields_;
    QHash<QString, int> index_;
    std::vector<QVariantList> rows_;
    std::size_t current_ = 0;
};

}  // namespace report
