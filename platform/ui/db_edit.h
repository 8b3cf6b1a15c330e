// Data-aware single-line edit: shows the field's display text and writes what the user typed.
#pragma once

#include <QLineEdit>

#include "platform/ui/data_field_control.h"

namespace ui {

class TDBEdit : public QLineEdit, public DataFieldControl {
    Q_OBJECT
  public:
    TDBEdit(QWidget* parent, const QString& name);
    // Typed letters become upper case.
    void setUpperCase(bool upper) { upperCase_ = upper; }

  protected:
    void showField() override;
    void writeField(db::TField& field) override;
    void setEditable(bool editable) override { setReadOnly(!editable); }

  private:
    bool upperCase_ = false;
};

}  // namespace ui
