// The name of the module's window being shown: set when a base window is shown, cleared when it
// is destroyed.
#pragma once

#include <QString>

QString shownFormName();
void setShownFormName(const QString& name);
