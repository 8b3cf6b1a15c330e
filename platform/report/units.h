// Measures of the report layouts: everything is in millimetres; designs drawn in report pixels
// (96 per inch) or in inches convert here.
#pragma once

namespace report {

inline constexpr double kMmPerInch = 25.4;

constexpr double pixelsToMm(double pixels) {
    return pixels * kMmPerInch / 96.0;
}
constexpr double inchesToMm(double inches) {
    return inches * kMmPerInch;
}

}  // namespace report
