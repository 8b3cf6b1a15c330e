// The module-wide name of the window being shown.
#include "forms/shown_form.h"

namespace {
QString& current() {
    static QString name;
    return name;
}
}  // namespace

QString shownFormName() {
    return current();
}
void setShownFormName(const QString& name) {
    current() = name;
}
