// The library's main block: it runs when the library is loaded, after the initialisations of
// every other unit of the module (this unit is linked last). At unload, before the library's own
// statics go, the objects a host left without LibExit are freed; then this unit finalises first:
// Qt outlives the library, so the meta types Qt registered through the library's type interfaces
// are unregistered before the library leaves the process.
#include "entry/life_cycle.h"
#include "platform/ui/meta_types.h"

namespace {

struct MainBlock {
    MainBlock() { createModuleObjects(); }
    ~MainBlock() { ui::unregisterMetaTypesOf(this); }
};

const MainBlock mainBlock;

// The loader runs this before it destroys the library's statics, which the windows still use.
[[gnu::destructor]] void unloading() {
    freeModuleObjectsLeftAtUnload();
}

}  // namespace
