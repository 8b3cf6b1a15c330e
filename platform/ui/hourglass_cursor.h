// The hourglass cursor for the life of a scope: put back however the scope ends.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace ui {

class HourglassCursor {
  public:
    HourglassCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QGuiApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace ui
