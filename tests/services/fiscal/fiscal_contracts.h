// What the fiscal contract tests share: registries holding chosen contracts, data-contract
// namespaces by name, the interfaces with their units, and the namespace and item name of every
// record, list and enumeration type that an operation takes, as the services publish them.
#pragma once

#include <QString>
#include <initializer_list>
#include <span>

#include "platform/soap/contract.h"
#include "services/fiscal/ws_cte.h"
#include "services/fiscal/ws_mdfe.h"
#include "services/fiscal/ws_nfe.h"

struct Registries {
    soap::TInvokableClassRegistry invocations;
    soap::TRemotableTypeRegistry types;
    // Registers the contracts in the order given.
    Registries(std::initializer_list<const soap::ContractInfo*> contracts);
};

// A data-contract namespace by its name, or a role ("@arrays", "@message").
QString dc(const char* name);

inline const QString kTempuri = QStringLiteral("http://tempuri.org/");

struct FiscalInterface {
    const soap::InterfaceInfo& iface;
    const soap::ContractInfo& contract;
};
std::span<const FiscalInterface> fiscalInterfaces();

// A parameter type: its data-contract namespace and, for a list, the XML name of its items.
struct ParameterType {
    const char* type;
    const char* ns;
    const char* item;
};
// The entry of the type (by class or type name) that the operations of the interface take.
const ParameterType& parameterType(const soap::InterfaceInfo& iface, const char* type);
// The class or type name of a parameter that is a record, a list or an enumeration; null for the
// others.
const char* parameterTypeName(const soap::ParamDesc& param);

// The class of the contract with that name; fails the test when there is none.
const soap::ClassInfo& classNamed(std::span<const soap::ClassInfo> classes, const char* name);
