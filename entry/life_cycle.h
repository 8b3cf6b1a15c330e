// The module's life cycle: the objects the library's main block creates at load, in this order,
// and frees again in LibExit, and the bulletin windows opened without modality, which LibExit
// frees first (no window of the module may outlive its code).
#pragma once

#include "platform/ui/form.h"

// The main block: the three global lookup dialogs, the error window and the data module, and
// the module's short date format. Without a QApplication it creates nothing.
void createModuleObjects();
bool moduleObjectsCreated();

// Keeps a window opened without modality until it is freed or LibExit frees it.
void keepOpenWindow(ui::TForm* window);

// Frees the open windows and the objects of the main block, in the order of their creation; a
// second call frees nothing. The default exception handler comes back.
void freeModuleObjects();
