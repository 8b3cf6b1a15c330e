// The host's main window: it opens the slaughter bulletin through the module, as often as the
// user asks, and stays the host's window while bulletin windows come and go.
#pragma once

#include <QMainWindow>

#include "host/module_library.h"

class HostWindow : public QMainWindow {
    Q_OBJECT
  public:
    HostWindow(ModuleLibrary& module, bool modal, const QString& installation);

    // Opens a bulletin window; a failure is shown in a message box.
    void openBulletin();

  private:
    ModuleLibrary& module_;
    bool modal_;
};
