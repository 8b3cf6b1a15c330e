// Data-aware lookup combos.
#include "platform/ui/db_lookup_combo_box.h"

#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

// Follows the list dataset: its rows are re-read whenever they change.
class TDBLookupComboBox::ListLink : public db::TDataLink {
  public:
    explicit ListLink(TDBLookupComboBox& combo) : combo_(combo) {}
    void ActiveChanged() override { combo_.reloadList(); }
    void DataSetChanged() override { combo_.reloadList(); }
    void RecordChanged(db::TField*) override { combo_.reloadList(); }

  private:
    TDBLookupComboBox& combo_;
};

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent, const QString& name)
    : QComboBox(parent), list_(std::make_unique<ListLink>(*this)) {
    setObjectName(name);
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded(this, [&] { chosen(index); }); });
    registerComponent(this);
}

TDBLookupComboBox::~TDBLookupComboBox() = default;

void TDBLookupComboBox::setListSource(db::TDataSource* source) {
    list_->SetDataSource(source);
}

void TDBLookupComboBox::reloadList() {
    const ora::Value current = keyValue();
    const QSignalBlocker quiet(this);
    clear();
    keys_.clear();
    db::TDataSet* rows = list_->DataSet();
    if (rows && rows->Active() && !KeyField.isEmpty() && !ListField.isEmpty()) {
        db::TField& key = rows->FieldByName(KeyField.toStdString());
        db::TField& shown = rows->FieldByName(ListField.toStdString());
        for (int recNo = 1; recNo <= rows->RecordCount(); ++recNo) {
            keys_.push_back(key.ValueAt(recNo));
            addItem(QString::fromStdString(shown.DisplayTextAt(recNo)));
        }
    }
    if (Field())
        showField();
    else
        select(current);
}

ora::Value TDBLookupComboBox::keyValue() const {
    const int index = currentIndex();
    return index >= 0 && index < int(keys_.size()) ? keys_[std::size_t(index)] : ora::Value();
}

void TDBLookupComboBox::select(const ora::Value& key) {
    const QSignalBlocker quiet(this);
    int found = -1;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!key.isNull() && keys_[i] == key)
            found = int(i);
    setCurrentIndex(found);
}

void TDBLookupComboBox::setKeyValue(const ora::Value& key) {
    select(key);
    if (!Field() && currentIndex() >= 0 && list_->DataSet())
        list_->DataSet()->SetRecNo(currentIndex() + 1);
}

void TDBLookupComboBox::chosen(int index) {
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    if (Field()) {
        if (userChanged())
            updateRecord();
    } else if (list_->DataSet() && index >= 0) {
        list_->DataSet()->SetRecNo(index + 1);
    }
}

void TDBLookupComboBox::showField() {
    db::TField* field = Field();
    select(field ? field->Value() : ora::Value());
}

void TDBLookupComboBox::writeField(db::TField& field) {
    field.SetValue(keyValue());
}

}  // namespace ui
