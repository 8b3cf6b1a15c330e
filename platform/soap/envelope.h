// SOAP 1.1 messages: the request envelope of an operation with its SOAPAction, and the reading of
// a response into the operation's result and output parameters (a fault raises).
//
// Document style (the interface registered ioDocument): the operation's element and its
// parameters in the interface namespace, unless a parameter info marks one unqualified; the
// result element is named by the method info's ReturnName, else after the operation followed by
// "Result". RPC style: the operation's element in the interface namespace, its parameters, the
// result element and everything inside them without a namespace; the result is the response's
// element "return" (unless a method info names it), else its first element of no output
// parameter's name, as SOAP encoding gives that name no meaning, and any element of an RPC
// response may refer to a multi-reference value of its body (href="#id"). Output and in-out
// parameters come back in the response under their own names. A response header entry meant
// for the client that must be understood refuses the message: the client knows no header.
// The envelope is UTF-8, or ISO-8859-1 where the interface registered that encoding.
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
#include "platform/soap/message_reader.h"
#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"

namespace soap {

// One argument of an operation, as its parameter's kind wants it; objects are borrowed. An
// output parameter's argument is not read.
using Argument =
    std::variant<std::monostate, QString, std::int32_t, std::int16_t, std::uint8_t, std::int64_t,
                 bool, double, const TXSDecimal*, const TXSDateTime*, QVariant, const TRemotable*,
                 const RecordList*, QStringList, std::vector<std::int32_t>, QByteArray>;

struct Request {
    QString soapAction;
    QByteArray envelope;  // in the encoding below, which its XML declaration names
    QString encoding;     // "UTF-8" or "ISO-8859-1"
};

// What a response brings back.
struct Reply {
    Value result;                // std::monostate for an operation without result
    std::vector<Value> outputs;  // the in-out and output parameters, in declaration order
};

Request writeRequest(const InterfaceInfo& iface, const OperationInfo& operation,
                     std::span<const Argument> arguments,
                     const TInvokableClassRegistry& invocations,
                     const TRemotableTypeRegistry& types);

// The operation's result and output parameters; throws soap::Fault for a fault and soap::Error
// for a message that cannot be read, lacks the result (a nil record counts as lacking) or an
// output parameter, refers to no value or circularly, through a chain of references deeper than
// the depth limit, or to values that, read again in each place, take more bytes than the limit
// that ReaderLimits::maxReadAgainBytes gives, or has a header that must be understood.
Reply readResponse(const InterfaceInfo& iface, const OperationInfo& operation,
                   const QByteArray& response, const TInvokableClassRegistry& invocations,
                   const TRemotableTypeRegistry& types, const ReaderLimits& limits = {});

}  // namespace soap
