// Takes the printer's place for the life of a test: every report printed is handed to the
// test's function, and the default printer is back however the test ends.
#pragma once

#include <utility>

#include "platform/report/output.h"

namespace report {

class PrintCapture {
  public:
    explicit PrintCapture(PrintHandler handler) { setPrintHandler(std::move(handler)); }
    ~PrintCapture() { setPrintHandler({}); }
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;
};

}  // namespace report
