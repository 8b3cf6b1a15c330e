// The registration engine: interfaces and their operation records, then the types.
#include "platform/soap/contract.h"

#include "platform/soap/attribute_text.h"
#include "platform/soap/namespaces.h"

namespace soap {
namespace {

QString text(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

void registerInterface(const InterfaceRegistration& r, TInvokableClassRegistry& registry) {
    const QString ns = namespaceUri(text(r.nsKey));
    registry.RegisterInterface(*r.info, ns, text(r.encoding));
    QString action = text(r.soapAction);
    if (!action.isEmpty() && !action.contains(u':'))
        action = ns + action;
    registry.RegisterDefaultSOAPAction(*r.info, action);
    if (r.document)
        registry.RegisterInvokeOptions(*r.info, ioDocument);
    for (int m = 0; m < r.methodCount; ++m) {
        const MethodRegistration& method = r.methods[m];
        const QString name = text(method.name);
        registry.RegisterMethodInfo(
            *r.info, name, QString(),
            attributeText({{QStringLiteral("ReturnName"), text(method.returnName)}}),
            method.options);
        for (int p = 0; p < method.paramCount; ++p) {
            const ParamRegistration& param = method.params[p];
            std::vector<std::pair<QString, QString>> attributes;
            if (param.nsKey)
                attributes.emplace_back(QStringLiteral("Namespace"),
                                        namespaceUri(text(param.nsKey)));
            if (param.itemName)
                attributes.emplace_back(QStringLiteral("ArrayItemName"), text(param.itemName));
            registry.RegisterParamInfo(*r.info, name, text(param.name), QString(),
                                       attributeText(attributes), param.options);
        }
    }
}

}  // namespace

void registerContract(const ContractInfo& contract, TInvokableClassRegistry& invocations,
                      TRemotableTypeRegistry& types) {
    registerInterfaces(contract, invocations);
    registerTypes(contract, types);
}

void registerTypes(const ContractInfo& contract, TRemotableTypeRegistry& types) {
    for (int step = 0; step < contract.typeStepCount; ++step)
        registerTypeStep(contract, step, types);
}

void registerInterfaces(const ContractInfo& contract, TInvokableClassRegistry& invocations) {
    for (int i = 0; i < contract.interfaceCount; ++i)
        registerInterface(contract.interfaces[i], invocations);
}

void registerTypeStep(const ContractInfo& contract, int step, TRemotableTypeRegistry& types) {
    const int begin = step > 0 ? contract.typeStepEnds[step - 1] : 0;
    for (int i = begin; i < contract.typeStepEnds[step]; ++i) {
        const TypeRegistration& t = contract.types[i];
        switch (t.step) {
            case TypeRegistration::Class:
                types.RegisterXSClass(*t.cls, namespaceUri(text(t.nsKey)), text(t.name),
                                      text(t.extName));
                break;
            case TypeRegistration::Array:
                types.RegisterXSInfo(*t.array, namespaceUri(text(t.nsKey)), text(t.name),
                                     text(t.extName));
                break;
            case TypeRegistration::Enumeration:
                types.RegisterXSInfo(*t.enumeration, namespaceUri(text(t.nsKey)), text(t.name),
                                     text(t.extName));
                break;
            case TypeRegistration::Alias:
                types.RegisterXSInfo(*t.alias, namespaceUri(text(t.nsKey)), text(t.name),
                                     text(t.extName));
                break;
            case TypeRegistration::PropName:
                types.RegisterExternalPropName(
                    *t.cls, text(t.name),
                    attributeText({{QStringLiteral("ArrayItemName"), text(t.extName)}}));
                break;
        }
    }
}

void releaseContract(const ContractInfo& contract, TInvokableClassRegistry& invocations,
                     TRemotableTypeRegistry& types) {
    QSet<const void*> interfaces;
    for (int i = 0; i < contract.interfaceCount; ++i)
        interfaces.insert(contract.interfaces[i].info);
    invocations.Release(interfaces);
    QSet<const void*> descriptors;
    for (int i = 0; i < contract.typeCount; ++i) {
        const TypeRegistration& t = contract.types[i];
        for (const void* descriptor :
             {static_cast<const void*>(t.cls), static_cast<const void*>(t.array),
              static_cast<const void*>(t.enumeration), static_cast<const void*>(t.alias)})
            if (descriptor)
                descriptors.insert(descriptor);
    }
    types.Release(descriptors);
}

}  // namespace soap
