// Qt's registry of custom meta types keeps, for each type registered, a pointer to the type's
// interface, which lives in the library that instantiated it (its own classes and the Qt
// templates it expands). A library that leaves the process unregisters those first, so that Qt
// never reads them once it is gone and a new load registers its types afresh.
#pragma once

#include <QMetaType>
#include <vector>

namespace ui {

// The custom meta types registered now, in the order of their ids.
std::vector<QMetaType> registeredCustomMetaTypes();

// Unregisters the custom meta types whose interface lies in the loaded library that holds
// `addressInLibrary`.
void unregisterMetaTypesOf(const void* addressInLibrary);

}  // namespace ui
