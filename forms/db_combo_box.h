// Data-aware drop-down list: shows the field's text among its fixed items and writes the chosen
// item into the field at once. Only the listed items can be chosen.
#pragma once

#include <QComboBox>

#include "platform/ui/data_field_control.h"

class TDBComboBox : public QComboBox, public ui::DataFieldControl {
    Q_OBJECT
  public:
    TDBComboBox(QWidget* parent, const QString& name);
    // Chooses the item at index as the user does: the field gets its text.
    void chooseItem(int index);

  protected:
    void showField() override;
    void writeField(db::TField& field) override;
    void setEditable(bool editable) override { setEnabled(editable); }
};
