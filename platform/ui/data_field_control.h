// What the single-field data-aware controls share: the link to a data source and one field of
// its dataset, showing the field of the current record, putting the dataset into editing when
// the user changes the control, and handing the pending input to the field when the focus leaves
// the control or the dataset asks before a post.
#pragma once

#include <QString>

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/ui/control.h"

namespace ui {

class DataFieldControl : public Control, public db::TDataLink {
  public:
    void setDataField(const QString& name);
    // The bound field of the open dataset; nullptr when unbound or closed.
    db::TField* Field() const;

    void updateRecord() override;

  protected:
    // Shows the field's value of the current record (nothing when unbound).
    virtual void showField() = 0;
    // Writes the control's input into the field; throws when the field refuses it.
    virtual void writeField(db::TField& field) = 0;
    // Read-only state follows the field and the dataset.
    virtual void setEditable(bool editable) = 0;

    // Called when the user changed the control: the dataset goes into editing; false (and the
    // control shows the field again) when it cannot.
    bool userChanged();
    bool modified() const { return modified_; }
    void refresh();

    void ActiveChanged() override { refresh(); }
    void EditingChanged() override;
    void DataSetChanged() override { refresh(); }
    void DataSetScrolled(int) override { refresh(); }
    void RecordChanged(db::TField* field) override;
    void UpdateData() override { updateRecord(); }

  private:
    QString dataField_;
    bool modified_ = false;
    bool showing_ = false;
};

}  // namespace ui
