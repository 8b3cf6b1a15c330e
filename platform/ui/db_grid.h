// Data-aware grid: one row per record of the data source's dataset, the current record as the
// current row, columns declared by the window (or one per visible field), a selected column,
// title clicks, double clicks, and in-place editing unless read-only (a lookup field's cell is
// edited by choosing from the values of its list).
#pragma once

#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/ui/control.h"

namespace ui {

class TDBGrid;

struct TColumn {
    QString FieldName;
    QString Title;  // the field's display label when empty
    int Width = 64;
    std::optional<Qt::Alignment> Alignment;  // numbers right, others left when not set
    bool Visible = true;

    TDBGrid* Grid = nullptr;
    db::TField* Field() const;  // nullptr while the dataset is closed
    QString title() const;
    Qt::Alignment alignment() const;
    // What the cell's drop-down offers: the list values of a lookup field, nothing otherwise.
    QStringList pickList() const;
};

class TDBGrid : public QTableView, public Control, public db::TDataLink {
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex)
  public:
    TDBGrid(QWidget* parent, const QString& name);
    ~TDBGrid() override;

    TColumn& addColumn(const QString& fieldName, const QString& title = {}, int width = 64);
    int columnCount() const { return int(columns_.size()); }
    TColumn& column(int index) { return *columns_.at(std::size_t(index)); }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The column of the current cell, counted from 0.
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);

    std::function<void(TColumn& column)> OnTitleClick;
    std::function<void(QObject* sender)> OnDblClick;

    void updateRecord() override;

  private:
    class Model;
    void rebuild();
    void showCurrent();
    void cellChosen(const QModelIndex& index);

    void ActiveChanged() override { rebuild(); }
    void DataSetChanged() override { rebuild(); }
    void DataSetScrolled(int) override { showCurrent(); }
    void RecordChanged(db::TField*) override;
    void UpdateData() override { updateRecord(); }

    std::unique_ptr<Model> model_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    bool declared_ = false;  // columns_ came from addColumn
    bool readOnly_ = false;
    int selectedIndex_ = 0;
    bool syncing_ = false;
};

}  // namespace ui
