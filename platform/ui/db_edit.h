// Data-aware single-line edit: shows the field's display text, or its plain text (no display
// format, so that it reads back) while it is the active control, and writes what the user typed.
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
    void focusEntered() override;
    void focusLeft() override;

  private:
    bool upperCase_ = false;
    bool active_ = false;
};

}  // namespace ui
