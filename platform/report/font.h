// Fonts of the report items and the faces that stand in for the layouts' Windows fonts: Arial is
// drawn with Liberation Sans, Courier New with Liberation Mono and Times New Roman with Liberation
// Serif, which keep their metrics. Text is measured in millimetres on a high-resolution reference.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace report {

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    friend bool operator==(const Font&, const Font&) = default;
};

// The face installed for a layout's family name (other names pass through).
QString installedFamily(const QString& family);

// The font for drawing on a device; its point size follows the device's resolution.
QFont toQFont(const Font& font);

// Measures in millimetres. They need the application's font database (a QGuiApplication).
double textWidth(const Font& font, const QString& text);
double lineHeight(const Font& font);

}  // namespace report
