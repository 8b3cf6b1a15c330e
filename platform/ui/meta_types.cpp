// Custom meta types and the libraries their interfaces live in.
#include "platform/ui/meta_types.h"

#include <dlfcn.h>

namespace ui {
namespace {

// Ids past the last one registered, after which the walk stops (unregistered ids leave holes).
constexpr int kIdsPastTheLast = 256;

// Constructing a meta type of an id without a type warns; the walk meets such ids on purpose.
void silent(QtMsgType, const QMessageLogContext&, const QString&) {}

// The start of the loaded object that holds the address, or null.
const void* objectBase(const void* address) {
    Dl_info info;
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

}  // namespace

std::vector<QMetaType> registeredCustomMetaTypes() {
    std::vector<QMetaType> types;
    const QtMessageHandler previous = qInstallMessageHandler(silent);
    for (int id = QMetaType::User + 1, misses = 0; misses < kIdsPastTheLast; ++id) {
        const QMetaType type(id);
        misses = type.isValid() ? 0 : misses + 1;
        if (type.isValid())
            types.push_back(type);
    }
    qInstallMessageHandler(previous);
    return types;
}

void unregisterMetaTypesOf(const void* addressInLibrary) {
    const void* library = objectBase(addressInLibrary);
    if (library == nullptr)
        return;
    for (const QMetaType& type : registeredCustomMetaTypes())
        if (objectBase(type.iface()) == library)
            QMetaType::unregisterMetaType(type);
}

}  // namespace ui
