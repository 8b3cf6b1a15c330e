// Checks that the tests of every contract make on its classes and its registration data.
#pragma once

#include <ostream>
#include <span>

#include "platform/soap/contract.h"

// What registrations hold in the two registries: interfaces, operations and parameters in the
// invocation registry; classes, array and enumeration infos and list item names in the type
// registry.
struct RegistrationCounts {
    int interfaces = 0, methods = 0, params = 0, classes = 0, infos = 0, propNames = 0;
    friend bool operator==(const RegistrationCounts&, const RegistrationCounts&) = default;
};
RegistrationCounts registrationCounts(const soap::TInvokableClassRegistry& invocations,
                                      const soap::TRemotableTypeRegistry& types);
void PrintTo(const RegistrationCounts& counts, std::ostream* out);

// The cargo contract's registration, which the contracts registered after it add to.
inline constexpr RegistrationCounts kCargoRegistration{1, 101, 187, 468, 180, 117};

// Every class, filled by the seeded filler, writes a well-formed document that reads back and
// writes again to the same XML.
void expectRoundTrips(std::span<const soap::ClassInfo> classes,
                      const soap::TRemotableTypeRegistry& types);

// Each class is registered after the class it derives from, and the item names of a class's list
// members directly after the class.
void expectRegistrationOrder(const soap::ContractInfo& contract);

// Every type registration of the contract is found in the registry.
void expectEveryTypeRegistered(const soap::ContractInfo& contract,
                               const soap::TRemotableTypeRegistry& types);
