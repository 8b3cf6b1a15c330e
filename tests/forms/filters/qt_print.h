// Readable failure output for Qt text lists in these tests (texts print through the shared
// Qt test application header).
#pragma once

#include <QStringList>
#include <ostream>

#include "tests/platform/ui/qt_test_application.h"

inline void PrintTo(const QStringList& lines, std::ostream* out) {
    *out << "{\n";
    for (const QString& line : lines) {
        *out << "  [" << line.toStdString() << "]\n";
    }
    *out << "}";
}
