// A sample layout in the shape of the bulletin: a title, a detail band that prints once with a
// subreport of one row per species (and its sums) followed by a stretching observation memo and a
// declaration pushed down below it, a summary band with shapes, a check box and a picture, and
// a page header and footer on every page.
#pragma once

#include <memory>

#include "platform/report/report.h"

namespace report_test {

struct SampleLayout {
    std::unique_ptr<report::Report> report;
    std::unique_ptr<report::TableRows> species;
};

inline constexpr double kHeaderHeight = 15;
inline constexpr double kFooterHeight = 10;
inline constexpr double kRowHeight = 7;

SampleLayout makeSampleLayout(int speciesRows, int memoParagraphs);

// The text of the observation memo with that many paragraphs.
QString sampleObservation(int paragraphs);

}  // namespace report_test
