// The slaughter bulletin window the module opens: a registration point that the bulletin window
// fills once it is part of the module, and the module-wide reference to the window created last.
#pragma once

#include <functional>

#include "platform/ui/form.h"

using BulletinWindowFactory = std::function<ui::TForm*()>;

void setBulletinWindowFactory(BulletinWindowFactory factory);

// A new bulletin window, hidden; std::runtime_error while no window is registered.
ui::TForm* newBulletinWindow();

extern ui::TForm* F_BoletimAbate;
