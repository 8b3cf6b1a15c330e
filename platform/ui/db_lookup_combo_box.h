// Data-aware lookup combo: lists ListField of the rows of ListSource's dataset and stands for
// their KeyField. Bound to a field, choosing a row writes its key into the field; without a
// field, choosing a row (or setting the key value) makes it the list dataset's current row.
#pragma once

#include <QComboBox>
#include <vector>

#include "platform/ui/data_field_control.h"

namespace ui {

class TDBLookupComboBox : public QComboBox, public DataFieldControl {
    Q_OBJECT
  public:
    TDBLookupComboBox(QWidget* parent, const QString& name);
    ~TDBLookupComboBox() override;

    void setListSource(db::TDataSource* source);
    QString KeyField, ListField;

    ora::Value keyValue() const;
    void setKeyValue(const ora::Value& key);
    // Re-reads the rows of the list dataset.
    void reloadList();

  protected:
    void showField() override;
    void writeField(db::TField& field) override;
    void setEditable(bool) override {}

  private:
    class ListLink;
    void chosen(int index);
    void select(const ora::Value& key);

    std::unique_ptr<ListLink> list_;
    std::vector<ora::Value> keys_;
};

}  // namespace ui
