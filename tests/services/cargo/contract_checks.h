// Checks that the tests of every contract make on its classes and its registration data.
#pragma once

#include <span>

#include "platform/soap/contract.h"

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
