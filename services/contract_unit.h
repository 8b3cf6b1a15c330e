// A contract unit: a SOAP contract that the module registers in the run time's registries on the
// unit's first initialization since load, behind the unit's guard counter. The counter is 0 when
// the module loads; an initialization decreases it and does its work only when it was 0 before,
// a finalization increases it again and unregisters nothing.
#pragma once

#include "platform/soap/contract.h"

namespace services {

class UnitGuard {
  public:
    // Whether this initialization is the first since load.
    bool enter() { return counter_-- == 0; }
    // Whether this finalization brings the counter back to 0.
    bool leave() { return ++counter_ == 0; }
    int counter() const { return counter_; }

  private:
    int counter_ = 0;
};

class ContractUnit {
  public:
    constexpr ContractUnit(const char* name, const soap::ContractInfo& (*contract)())
        : name_(name), contract_(contract) {}

    // Registers the interfaces with their operation records, then each step of the types.
    void initialize() {
        if (guard_.enter())
            soap::registerContract(contract_(), soap::InvRegistry(), soap::RemClassRegistry());
    }
    void finalize() { guard_.leave(); }
    const char* name() const { return name_; }
    const soap::ContractInfo& contract() const { return contract_(); }
    int guardCounter() const { return guard_.counter(); }

  private:
    const char* name_;
    const soap::ContractInfo& (*contract_)();
    UnitGuard guard_;
};

}  // namespace services
