// Data-aware memo: the field's whole text, written back when the focus leaves it.
#pragma once

#include "platform/ui/data_field_control.h"
#include "platform/ui/memo.h"

namespace ui {

class TDBMemo : public QPlainTextEdit, public DataFieldControl {
    Q_OBJECT
  public:
    TDBMemo(QWidget* parent, const QString& name);
    QString text() const { return toPlainText(); }

  protected:
    void showField() override;
    void writeField(db::TField& field) override;
    void setEditable(bool editable) override { setReadOnly(!editable); }
};

}  // namespace ui
