// Data-aware check box: checked when the field holds ValueChecked; a click writes the value.
#pragma once

#include <QCheckBox>

#include "platform/ui/data_field_control.h"

namespace ui {

class TDBCheckBox : public QCheckBox, public DataFieldControl {
    Q_OBJECT
  public:
    TDBCheckBox(QWidget* parent, const QString& name, const QString& caption = {});
    QString ValueChecked = "True";
    QString ValueUnchecked = "False";

  protected:
    void showField() override;
    void writeField(db::TField& field) override;
    void setEditable(bool) override {}  // a click that cannot edit shows the field again
};

}  // namespace ui
