// Plain date edits.
#include "platform/ui/date_edit.h"

#include "platform/ui/application.h"
#include "platform/ui/day_count.h"
#include "platform/ui/form.h"

namespace ui {

TDateEdit::TDateEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    setMaxLength(10);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            guarded(this, [this] { OnChange(this); });
    });
    registerComponent(this);
}

std::optional<double> TDateEdit::date() const {
    return parseDateText(text());
}

void TDateEdit::setDate(std::optional<double> days) {
    setText(days ? formatDayCount(*days) : QString());
}

}  // namespace ui
