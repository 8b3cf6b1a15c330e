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
    // A unit that registers its types itself, after its interfaces.
    constexpr ContractUnit(const char* name, const soap::ContractInfo& (*contract)())
        : name_(name), contract_(contract) {}
    // A unit whose types are registered by a routine of their own, the registration's last step.
    constexpr ContractUnit(const char* name, const soap::ContractInfo& (*contract)(),
                           void (*registerTypes)())
        : name_(name), contract_(contract), registerTypes_(registerTypes) {}

    // Registers the interfaces with their operation records, then the types.
    void initialize() {
        if (!guard_.enter())
            return;
        if (!registerTypes_) {
            soap::registerContract(contract_(), soap::InvRegistry(), soap::RemClassRegistry());
            return;
        }
        soap::registerInterfaces(contract_(), soap::InvRegistry());
        registerTypes_();
    }
    void finalize() { guard_.leave(); }
    const char* name() const { return name_; }
    const soap::ContractInfo& contract() const { return contract_(); }
    int guardCounter() const { return guard_.counter(); }

  private:
    const char* name_;
    const soap::ContractInfo& (*contract_)();
    void (*registerTypes_)() = nullptr;
    UnitGuard guard_;
};

}  // namespace services
