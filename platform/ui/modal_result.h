// Modal results of windows and message boxes, and what closing a window does; the numbers are
// the ones callers store and compare (6 is "yes").
#pragma once

namespace ui {

enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrHelp = 11,
};

// What a close handler lets happen: stay open, hide, free the window or minimise it.
enum class CloseAction { None, Hide, Free, Minimize };

}  // namespace ui
