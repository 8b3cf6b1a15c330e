// A contract's registration as data (written by the contract generator) and the one routine
// that performs it on the invocation and remotable type registries.
#pragma once

#include <cstdint>

#include "platform/soap/invocation_registry.h"
#include "platform/soap/type_info.h"
#include "platform/soap/type_registry.h"

namespace soap {

struct ParamRegistration {
    const char* name;
    const char* nsKey;     // namespace key of the parameter's type, or null
    const char* itemName;  // item element of a list parameter, or null
    std::uint8_t options;
};

struct MethodRegistration {
    const char* name;
    const char* returnName;  // the result element's name
    std::uint8_t options;
    const ParamRegistration* params;  // the parameter infos, the result element's last
    int paramCount;
};

struct InterfaceRegistration {
    const InterfaceInfo* info;
    const char* nsKey;
    const char* encoding;
    // The SOAP action pattern; a pattern without ':' is appended to the namespace.
    const char* soapAction;
    bool document;
    const MethodRegistration* methods;  // empty where the run time's defaults serve
    int methodCount;
};

// One call on the remotable type registry, in registration order.
struct TypeRegistration {
    enum Step : std::uint8_t { Class, Array, Enumeration, Alias, PropName } step;
    const ClassInfo* cls;
    const ArrayInfo* array;
    const EnumInfo* enumeration;
    const AliasInfo* alias;
    const char* nsKey;
    const char* name;     // the type's own name, or the member's name for PropName
    const char* extName;  // the XML name where it differs, or the item name for PropName
};

struct ContractInfo {
    const InterfaceRegistration* interfaces;
    int interfaceCount;
    const TypeRegistration* types;
    int typeCount;
    // The type registrations fall into consecutive steps: where each step ends, in order.
    const int* typeStepEnds;
    int typeStepCount;
};

// Makes every registration of the contract, in its order, with no condition: the interfaces,
// then each step of the types.
void registerContract(const ContractInfo& contract, TInvokableClassRegistry& invocations,
                      TRemotableTypeRegistry& types);
void registerInterfaces(const ContractInfo& contract, TInvokableClassRegistry& invocations);
// Every step of the types, in order.
void registerTypes(const ContractInfo& contract, TRemotableTypeRegistry& types);
void registerTypeStep(const ContractInfo& contract, int step, TRemotableTypeRegistry& types);

// Forgets every registration of the contract, when the library that holds its descriptors
// leaves the process (the registries outlive it).
void releaseContract(const ContractInfo& contract, TInvokableClassRegistry& invocations,
                     TRemotableTypeRegistry& types);

}  // namespace soap
