// SOAP 1.1 document/literal messages: the request envelope of an operation with its SOAPAction,
// and the reading of a response into the operation's result envelope (a fault raises).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"

namespace soap {

// One argument of an operation, as its parameter's kind wants it; objects are borrowed.
using Argument = std::variant<std::monostate, QString, std::int32_t, std::int64_t, bool, double,
                              const TXSDecimal*, const TXSDateTime*, const TRemotable*,
                              const RecordList*, QStringList, std::vector<std::int32_t>>;

struct Request {
    QString soapAction;
    QByteArray envelope;  // UTF-8
};

Request writeRequest(const InterfaceInfo& iface, const OperationInfo& operation,
                     std::span<const Argument> arguments,
                     const TInvokableClassRegistry& invocations,
                     const TRemotableTypeRegistry& types);

// The result envelope of the operation; throws soap::Fault for a fault and soap::Error for a
// message that cannot be read or holds no result.
std::unique_ptr<TRemotable> readResponse(const InterfaceInfo& iface, const OperationInfo& operation,
                                         const QByteArray& response,
                                         const TInvokableClassRegistry& invocations,
                                         const TRemotableTypeRegistry& types);

}  // namespace soap
