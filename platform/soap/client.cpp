// One round trip of an operation over the transport.
#include "platform/soap/client.h"

#include "platform/soap/error.h"

namespace soap {

Reply Client::invoke(int operation, std::span<const Argument> arguments) {
    if (operation < 0 || operation >= iface_.operationCount)
        throw Error(QStringLiteral("%1 has no operation %2")
                        .arg(QLatin1String(iface_.name))
                        .arg(operation));
    const OperationInfo& op = iface_.operations[operation];
    Request request = writeRequest(iface_, op, arguments, invocations_, types_);
    return readResponse(iface_, op, transport_.send(request), invocations_, types_, limits_);
}

}  // namespace soap
