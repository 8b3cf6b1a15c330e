// Enter in the base windows: the focus moves to the next control in tab order; in a data grid the
// selected column moves one to the right, wrapping from the last to the first, and the key still
// reaches the grid; a memo keeps the key for its line break when memosTakeEnter.
#pragma once

#include "platform/ui/form.h"

void moveOnEnter(ui::TForm& form, int& key, bool memosTakeEnter);
