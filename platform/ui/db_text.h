// Data-aware text: a label that shows the field's display text of the current record and is
// never edited.
#pragma once

#include <QLabel>

#include "platform/ui/data_field_control.h"

namespace ui {

class TDBText : public QLabel, public DataFieldControl {
    Q_OBJECT
  public:
    TDBText(QWidget* parent, const QString& name);

  protected:
    void showField() override;
    void writeField(db::TField&) override {}
    void setEditable(bool) override {}
};

}  // namespace ui
