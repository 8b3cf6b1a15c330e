// Client: the base of generated interface classes. It writes an operation's request, hands it to
// a transport and reads the answer into the operation's result and output parameters.
#pragma once

#include <memory>
#include <span>
#include <type_traits>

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

// A value read from a response as the C++ type of the result or parameter: a record as its
// class, a missing value as the type's empty value.
template <class T>
struct IsRecordPointer : std::false_type {};
template <class R>
struct IsRecordPointer<std::unique_ptr<R>> : std::is_base_of<TRemotable, R> {};

template <class T>
T valueAs(Value&& value) {
    if constexpr (IsRecordPointer<T>::value) {
        auto* record = std::get_if<std::unique_ptr<TRemotable>>(&value);
        return T(record ? static_cast<typename T::element_type*>(record->release()) : nullptr);
    } else {
        auto* v = std::get_if<T>(&value);
        return v ? std::move(*v) : T();
    }
}

class Client {
  public:
    Client(const InterfaceInfo& iface, Transport& transport,
           const TInvokableClassRegistry& invocations = InvRegistry(),
           const TRemotableTypeRegistry& types = RemClassRegistry())
        : iface_(iface), transport_(transport), invocations_(invocations), types_(types) {}

    Reply invoke(int operation, std::span<const Argument> arguments);

    // The bounds that responses are read within.
    const ReaderLimits& readerLimits() const { return limits_; }
    void setReaderLimits(const ReaderLimits& limits) { limits_ = limits; }

  private:
    const InterfaceInfo& iface_;
    Transport& transport_;
    const TInvokableClassRegistry& invocations_;
    const TRemotableTypeRegistry& types_;
    ReaderLimits limits_;
};

}  // namespace soap
