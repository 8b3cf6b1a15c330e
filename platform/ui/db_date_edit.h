// Data-aware date edit typed as dd/mm/yyyy, bound to a date field; text that is not a date is
// refused when the focus leaves it.
#pragma once

#include <QLineEdit>

#include "platform/ui/data_field_control.h"

namespace ui {

class TDBDateEdit : public QLineEdit, public DataFieldControl {
    Q_OBJECT
  public:
    TDBDateEdit(QWidget* parent, const QString& name);

  protected:
    void showField() override;
    void writeField(db::TField& field) override;
    void setEditable(bool editable) override { setReadOnly(!editable); }
};

}  // namespace ui
