// A date edit typed as dd/mm/yyyy holding a day count; text that is not a date is refused when
// the focus leaves it.
#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

#include "platform/ui/control.h"

namespace ui {

class TDateEdit : public QLineEdit, public Control {
    Q_OBJECT
  public:
    TDateEdit(QWidget* parent, const QString& name);
    // The day count shown; nothing while empty. Throws when the text is not a date.
    std::optional<double> date() const;
    void setDate(std::optional<double> days);
    std::function<void(QObject* sender)> OnChange;

    void updateRecord() override { date(); }
};

}  // namespace ui
