// Data-aware grids: the table model over the dataset and the grid's following of its cursor.
#include "platform/ui/db_grid.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

db::TField* TColumn::Field() const {
    db::TDataSet* data = Grid ? Grid->DataSet() : nullptr;
    return data && data->Active() ? data->FindField(FieldName.toStdString()) : nullptr;
}

QString TColumn::title() const {
    if (!Title.isEmpty())
        return Title;
    db::TField* field = Field();
    return field ? QString::fromStdString(field->displayLabel()) : FieldName;
}

Qt::Alignment TColumn::alignment() const {
    if (Alignment)
        return *Alignment | Qt::AlignVCenter;
    db::TField* field = Field();
    const bool number =
        field && (field->DataType() == db::ftFloat || field->DataType() == db::ftInteger);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QStringList TColumn::pickList() const {
    db::TField* field = Field();
    if (!field || field->FieldKind != db::fkLookup || !field->LookupDataSet ||
        !field->LookupDataSet->Active())
        return {};
    QStringList values;
    const db::TField& shown = field->LookupDataSet->FieldByName(field->LookupResultField);
    for (int recNo = 1; recNo <= field->LookupDataSet->RecordCount(); ++recNo)
        values << QString::fromStdString(shown.DisplayTextAt(recNo));
    return values;
}

namespace {

// Cells of lookup fields are edited with a drop-down of their list; the others with a line edit.
class PickListDelegate : public QStyledItemDelegate {
  public:
    PickListDelegate(TDBGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList values = grid_.column(index.column()).pickList();
        if (values.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* list = new QComboBox(parent);
        list->addItems(values);
        return list;
    }

  private:
    TDBGrid& grid_;
};

}  // namespace

class TDBGrid::Model : public QAbstractTableModel {
  public:
    explicit Model(TDBGrid& grid) : grid_(grid) {}

    void reset() {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        db::TDataSet* data = grid_.DataSet();
        if (parent.isValid() || !data || !data->Active())
            return 0;
        return data->RecordCount() + (data->State() == db::dsInsert ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_.columnCount();
    }
    QVariant data(const QModelIndex& at, int role) const override {
        db::TField* field = grid_.column(at.column()).Field();
        if (!field)
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(grid_.column(at.column()).alignment());
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const bool current = at.row() + 1 == grid_.DataSet()->RecNo();
        if (role == Qt::EditRole)
            return QString::fromStdString(current ? field->AsString()
                                          : field->ValueAt(at.row() + 1).isNull()
                                              ? std::string()
                                              : field->DisplayTextAt(at.row() + 1));
        return QString::fromStdString(current ? field->DisplayText()
                                              : field->DisplayTextAt(at.row() + 1));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section >= grid_.columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return grid_.column(section).title();
        if (role == Qt::TextAlignmentRole)
            return int(grid_.column(section).alignment());
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& at) const override {
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        db::TField* field = grid_.column(at.column()).Field();
        if (!grid_.readOnly() && field && !field->ReadOnly)
            result |= Qt::ItemIsEditable;
        return result;
    }
    bool setData(const QModelIndex& at, const QVariant& value, int role) override {
        if (role != Qt::EditRole)
            return false;
        bool written = false;
        guarded(&grid_, [&] {
            db::TDataSet* data = grid_.DataSet();
            if (at.row() + 1 != data->RecNo())
                data->SetRecNo(at.row() + 1);
            if (!grid_.Edit())
                return;
            grid_.column(at.column()).Field()->SetAsString(value.toString().toStdString());
            written = true;
        });
        return written;
    }

  private:
    TDBGrid& grid_;
};

TDBGrid::TDBGrid(QWidget* parent, const QString& name)
    : QTableView(parent), model_(std::make_unique<Model>(*this)) {
    setObjectName(name);
    setModel(model_.get());
    setItemDelegate(new PickListDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsClickable(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { cellChosen(current); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick && section < columnCount())
            guarded(this, [&] { OnTitleClick(column(section)); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick)
            guarded(this, [this] { OnDblClick(this); });
    });
    registerComponent(this);
}

TDBGrid::~TDBGrid() {
    setModel(nullptr);
}

TColumn& TDBGrid::addColumn(const QString& fieldName, const QString& title, int width) {
    if (!declared_)
        columns_.clear();
    declared_ = true;
    auto column = std::make_unique<TColumn>();
    column->FieldName = fieldName;
    column->Title = title;
    column->Width = width;
    column->Grid = this;
    columns_.push_back(std::move(column));
    rebuild();
    return *columns_.back();
}

void TDBGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::setSelectedIndex(int index) {
    if (columnCount() == 0)
        return;
    selectedIndex_ = std::clamp(index, 0, columnCount() - 1);
    showCurrent();
}

void TDBGrid::updateRecord() {
    if (state() == QAbstractItemView::EditingState) {
        QWidget* editor = indexWidget(currentIndex());
        if (!editor)
            editor = focusWidget();
        if (editor)
            commitData(editor);
    }
}

void TDBGrid::rebuild() {
    db::TDataSet* data = DataSet();
    if (!declared_) {
        columns_.clear();
        if (data && data->Active()) {
            for (int i = 0; i < data->FieldCount(); ++i) {
                db::TField& field = data->Fields(i);
                if (!field.Visible)
                    continue;
                auto column = std::make_unique<TColumn>();
                column->FieldName = QString::fromStdString(field.FieldName);
                column->Grid = this;
                columns_.push_back(std::move(column));
            }
        }
    }
    syncing_ = true;
    model_->reset();
    for (int i = 0; i < columnCount(); ++i) {
        setColumnWidth(i, column(i).Width);
        setColumnHidden(i, !column(i).Visible);
    }
    syncing_ = false;
    if (selectedIndex_ >= columnCount())
        selectedIndex_ = 0;
    showCurrent();
}

void TDBGrid::showCurrent() {
    db::TDataSet* data = DataSet();
    const int row = data && data->Active() ? data->RecNo() - 1 : -1;
    syncing_ = true;
    if (row >= 0 && row < model_->rowCount() && columnCount() > 0)
        setCurrentIndex(model_->index(row, selectedIndex_));
    else
        setCurrentIndex({});
    syncing_ = false;
}

void TDBGrid::RecordChanged(db::TField*) {
    db::TDataSet* data = DataSet();
    if (data && data->Active())
        model_->rowChanged(data->RecNo() - 1);
}

void TDBGrid::cellChosen(const QModelIndex& index) {
    if (syncing_ || !index.isValid())
        return;
    selectedIndex_ = index.column();
    db::TDataSet* data = DataSet();
    if (!data || !data->Active() || index.row() + 1 == data->RecNo())
        return;
    guarded(this, [&] { data->SetRecNo(index.row() + 1); });
    if (data->RecNo() != index.row() + 1)
        showCurrent();
}

}  // namespace ui
