// Readable copies of SOAP messages for traces and error reports: indented, with the content of
// every element that carries a credential (a password, a login, an authentication hash) replaced
// by "***". Nothing else in the run time shows a message's text.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include "platform/soap/type_info.h"

namespace soap {

// The secret elements are matched by local name, whatever their namespace.
QString messageDump(const QByteArray& message, const QSet<QString>& secretElements);
// The secret elements of the interface's messages, as its contract marks them.
QString messageDump(const QByteArray& message, const InterfaceInfo& iface);

}  // namespace soap
