// Client: the base of generated interface classes. It writes an operation's request, hands it to
// a transport and reads the answer into the operation's result envelope.
#pragma once

#include <memory>
#include <span>

#include "platform/soap/envelope.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/type_registry.h"

namespace soap {

// Sends a request and returns the response body; the module provides none yet.
class Transport {
  public:
    virtual ~Transport() = default;
    virtual QByteArray send(const Request& request) = 0;
};

class Client {
  public:
    Client(const InterfaceInfo& iface, Transport& transport,
           const TInvokableClassRegistry& invocations = InvRegistry(),
           const TRemotableTypeRegistry& types = RemClassRegistry())
        : iface_(iface), transport_(transport), invocations_(invocations), types_(types) {}

    std::unique_ptr<TRemotable> invoke(int operation, std::span<const Argument> arguments);

  protected:
    template <class T>
    std::unique_ptr<T> invokeAs(int operation, std::span<const Argument> arguments) {
        return std::unique_ptr<T>(static_cast<T*>(invoke(operation, arguments).release()));
    }

  private:
    const InterfaceInfo& iface_;
    Transport& transport_;
    const TInvokableClassRegistry& invocations_;
    const TRemotableTypeRegistry& types_;
};

}  // namespace soap
