// The module's life cycle: the objects the library's main block creates at load, in this order,
// and frees again in LibExit, the bulletin windows opened without modality, which LibExit frees
// first (no window of the module may outlive its code), and the error window in the place of the
// host's exception handler from DBSync to LibExit.
#pragma once

#include "platform/ui/form.h"

// The main block: the three global lookup dialogs, the error window and the data module, and
// the module's short date format. Without a QApplication it creates nothing. An application that
// ends before LibExit frees the objects as it starts to end.
void createModuleObjects();
bool moduleObjectsCreated();

// Keeps a window opened without modality until it is freed or LibExit frees it.
void keepOpenWindow(ui::TForm* window);

// Makes the error window the exception handler. The host's handler, the one in force at the first
// call, comes back when the objects are freed.
void installErrorWindow();

// Frees the open windows and the objects of the main block, in the order of their creation, and
// gives the host its exception handler back; a second call frees nothing.
void freeModuleObjects();
// At unload: frees what LibExit would have when the host did not call it, while the application
// that owns the windows still runs, and leaves the application's end nothing of the library to
// call.
void freeModuleObjectsLeftAtUnload();
