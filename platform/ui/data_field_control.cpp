// The shared part of the single-field data-aware controls.
#include "platform/ui/data_field_control.h"

#include "platform/db/dataset.h"

namespace ui {

void DataFieldControl::setDataField(const QString& name) {
    dataField_ = name;
    refresh();
}

db::TField* DataFieldControl::Field() const {
    db::TDataSet* data = DataSet();
    if (!data || !data->Active() || dataField_.isEmpty())
        return nullptr;
    return data->FindField(dataField_.toStdString());
}

void DataFieldControl::updateRecord() {
    if (!modified_)
        return;
    db::TField* field = Field();
    if (field)
        writeField(*field);
    modified_ = false;
}

bool DataFieldControl::userChanged() {
    if (showing_)
        return true;
    db::TField* field = Field();
    if (!field || field->ReadOnly || !Edit()) {
        refresh();
        return false;
    }
    modified_ = true;
    return true;
}

void DataFieldControl::refresh() {
    modified_ = false;
    showing_ = true;
    showField();
    showing_ = false;
    EditingChanged();
}

void DataFieldControl::EditingChanged() {
    db::TField* field = Field();
    db::TDataSet* data = DataSet();
    setEditable(field && !field->ReadOnly && data->CanModify());
}

void DataFieldControl::RecordChanged(db::TField* field) {
    if (field && field != Field())
        return;
    if (!field && modified_)
        return;  // another field's change; the pending input stays
    refresh();
}

}  // namespace ui
