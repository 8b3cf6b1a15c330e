// libFuzzer target: arbitrary bytes read as a response of a cargo operation and as a record
// document. Every input must end in a result or a soap::Error, never in a crash or a leak.
#include <cstddef>
#include <cstdint>

#include "platform/soap/document.h"
#include "platform/soap/envelope.h"
#include "platform/soap/error.h"
#include "services/cargo/ws_cargas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static soap::TInvokableClassRegistry invocations;
    static soap::TRemotableTypeRegistry types;
    static bool registered =
        (soap::registerContract(cargo::contractInfo(), invocations, types), true);
    (void)registered;
    if (size == 0)
        return 0;
    const soap::InterfaceInfo& iface = cargo::ICargas::info();
    const soap::OperationInfo& operation = iface.operations[data[0] % iface.operationCount];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        soap::readResponse(iface, operation, bytes, invocations, types);
    } catch (const soap::Error&) {
    }
    try {
        auto record = soap::readDocument(bytes, types);
        soap::writeDocument(*record, types);
    } catch (const soap::Error&) {
    }
    return 0;
}
