// A radio group: a captioned box of exclusive items laid out in columns, with the index of the
// chosen item (-1 for none) and a click handler run when the user chooses an item.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

namespace ui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    TRadioGroup(QWidget* parent, const QString& name, const QString& caption, int columns,
                const QStringList& items);

    QStringList items() const { return items_; }
    int itemIndex() const;
    void setItemIndex(int index);

    std::function<void(QObject* sender)> OnClick;

  private:
    QButtonGroup* buttons_;
    QStringList items_;
};

}  // namespace ui
