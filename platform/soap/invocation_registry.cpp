// The invocation registry: interfaces are few, so entries are found by a plain scan.
#include "platform/soap/invocation_registry.h"

#include <iterator>

namespace soap {
namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <class Entries, class Name>
auto* findByName(Entries& entries, const QString& name, Name nameOf) {
    for (auto& e : entries) {
        if (sameName(nameOf(e), name))
            return &e;
    }
    return static_cast<decltype(&entries.front())>(nullptr);
}

}  // namespace

InterfaceEntry& TInvokableClassRegistry::entry(const InterfaceInfo& info) {
    for (auto& e : interfaces_) {
        if (e.info == &info)
            return e;
    }
    interfaces_.emplace_back();
    interfaces_.back().info = &info;
    return interfaces_.back();
}

MethodEntry& TInvokableClassRegistry::method(const InterfaceInfo& info, const QString& name) {
    InterfaceEntry& iface = entry(info);
    if (MethodEntry* found =
            findByName(iface.methods, name, [](const MethodEntry& m) { return m.internalName; }))
        return *found;
    iface.methods.emplace_back();
    iface.methods.back().internalName = name;
    return iface.methods.back();
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& info, const QString& ns,
                                                const QString& encoding, const QString& doc,
                                                const QString& extName) {
    const std::lock_guard lock(mutex_);
    InterfaceEntry& e = entry(info);
    if (e.registered)
        return;
    e.registered = true;
    e.ns = ns;
    e.encoding = encoding;
    e.doc = doc;
    e.extName = extName;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& info,
                                                        const QString& action) {
    const std::lock_guard lock(mutex_);
    entry(info).soapAction = action;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo& info,
                                                    InvokeOption option) {
    const std::lock_guard lock(mutex_);
    entry(info).invokeOptions |= option;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo& info,
                                                 const QString& internalName,
                                                 const QString& externalName,
                                                 const QString& returnName, std::uint8_t options) {
    const std::lock_guard lock(mutex_);
    MethodEntry& m = method(info, internalName);
    m.externalName = externalName;
    m.returnName = returnName;
    m.options = options;
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo& info,
                                                const QString& methodName,
                                                const QString& internalParamName,
                                                const QString& externalParamName, const QString& ns,
                                                std::uint8_t options) {
    const std::lock_guard lock(mutex_);
    MethodEntry& m = method(info, methodName);
    ParamEntry* p =
        findByName(m.params, internalParamName, [](const ParamEntry& e) { return e.internalName; });
    if (!p) {
        m.params.emplace_back();
        p = &m.params.back();
    }
    *p = ParamEntry{methodName, internalParamName, externalParamName, ns, options};
}

void TInvokableClassRegistry::Release(const QSet<const void*>& interfaces) {
    const std::lock_guard lock(mutex_);
    interfaces_.remove_if([&](const InterfaceEntry& e) { return interfaces.contains(e.info); });
}

const InterfaceEntry* TInvokableClassRegistry::findInterface(const InterfaceInfo& info) const {
    for (const auto& e : interfaces_) {
        if (e.info == &info)
            return &e;
    }
    return nullptr;
}

const MethodEntry* TInvokableClassRegistry::findMethod(const InterfaceInfo& info,
                                                       const QString& method) const {
    const InterfaceEntry* iface = findInterface(info);
    if (!iface)
        return nullptr;
    return findByName(iface->methods, method, [](const MethodEntry& m) { return m.internalName; });
}

const InterfaceEntry* TInvokableClassRegistry::interfaceEntry(const InterfaceInfo& info) const {
    const std::lock_guard lock(mutex_);
    return findInterface(info);
}

const MethodEntry* TInvokableClassRegistry::methodInfo(const InterfaceInfo& info,
                                                       const QString& method) const {
    const std::lock_guard lock(mutex_);
    return findMethod(info, method);
}

const ParamEntry* TInvokableClassRegistry::paramInfo(const InterfaceInfo& info,
                                                     const QString& method,
                                                     const QString& param) const {
    const std::lock_guard lock(mutex_);
    const MethodEntry* m = findMethod(info, method);
    if (!m)
        return nullptr;
    return findByName(m->params, param, [](const ParamEntry& e) { return e.internalName; });
}

const InterfaceEntry* TInvokableClassRegistry::interfaceAt(int index) const {
    const std::lock_guard lock(mutex_);
    return index >= 0 && index < int(interfaces_.size()) ? &*std::next(interfaces_.begin(), index)
                                                         : nullptr;
}

int TInvokableClassRegistry::interfaceCount() const {
    const std::lock_guard lock(mutex_);
    return int(interfaces_.size());
}

int TInvokableClassRegistry::methodInfoCount() const {
    const std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& e : interfaces_)
        count += int(e.methods.size());
    return count;
}

int TInvokableClassRegistry::paramInfoCount() const {
    const std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& e : interfaces_) {
        for (const auto& m : e.methods)
            count += int(m.params.size());
    }
    return count;
}

TInvokableClassRegistry& InvRegistry() {
    static TInvokableClassRegistry registry;
    return registry;
}

}  // namespace soap
