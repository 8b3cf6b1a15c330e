// TInvokableClassRegistry: for each invokable interface its namespace, encoding, SOAP action
// and style, and the method and parameter infos of its operations (names matched without
// regard to case).
#pragma once

#include <QSet>
#include <QString>
#include <deque>
#include <list>
#include <mutex>

#include "platform/soap/type_info.h"

namespace soap {

enum InvokeOption { ioDocument = 1, ioLiteral = 2 };

struct ParamEntry {
    QString methodName;
    QString internalName;
    QString externalName;
    QString namespaceText;  // attribute text: [Namespace="..."] and [ArrayItemName="..."]
    std::uint8_t options;
};

struct MethodEntry {
    QString internalName;
    QString externalName;
    QString returnName;  // attribute text: [ReturnName="..."]
    std::uint8_t options;
    std::deque<ParamEntry> params;
};

struct InterfaceEntry {
    const InterfaceInfo* info;
    QString ns;
    QString encoding;
    QString doc;
    QString extName;
    QString soapAction;
    int invokeOptions = 0;
    bool registered = false;
    std::deque<MethodEntry> methods;
};

class TInvokableClassRegistry {
  public:
    // Registering an interface that is already registered changes nothing.
    void RegisterInterface(const InterfaceInfo& info, const QString& ns, const QString& encoding,
                           const QString& doc = QString(), const QString& extName = QString());
    void RegisterDefaultSOAPAction(const InterfaceInfo& info, const QString& action);
    void RegisterInvokeOptions(const InterfaceInfo& info, InvokeOption option);
    void RegisterMethodInfo(const InterfaceInfo& info, const QString& internalName,
                            const QString& externalName, const QString& returnName,
                            std::uint8_t options);
    void RegisterParamInfo(const InterfaceInfo& info, const QString& methodName,
                           const QString& internalParamName, const QString& externalParamName,
                           const QString& ns, std::uint8_t options);

    // Forgets these interfaces with their operations when the library that holds them leaves
    // the process.
    void Release(const QSet<const void*>& interfaces);

    const InterfaceEntry* interfaceEntry(const InterfaceInfo& info) const;
    // The interfaces in the order of their registration; null past the last.
    const InterfaceEntry* interfaceAt(int index) const;
    const MethodEntry* methodInfo(const InterfaceInfo& info, const QString& method) const;
    const ParamEntry* paramInfo(const InterfaceInfo& info, const QString& method,
                                const QString& param) const;

    int interfaceCount() const;
    int methodInfoCount() const;
    int paramInfoCount() const;

  private:
    InterfaceEntry& entry(const InterfaceInfo& info);
    MethodEntry& method(const InterfaceInfo& info, const QString& name);
    // The lookups, with the lock held.
    const InterfaceEntry* findInterface(const InterfaceInfo& info) const;
    const MethodEntry* findMethod(const InterfaceInfo& info, const QString& method) const;

    mutable std::mutex mutex_;
    std::list<InterfaceEntry> interfaces_;
};

// The registry that the contracts register into when the module loads.
TInvokableClassRegistry& InvRegistry();

}  // namespace soap
