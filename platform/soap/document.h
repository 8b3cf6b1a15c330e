// A record as a stand-alone XML document: its root element is the record's XML name in its
// type's namespace; reading finds the class registered first under the root's name.
#pragma once

#include <QByteArray>
#include <memory>

#include "platform/soap/message_reader.h"
#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"

namespace soap {

QByteArray writeDocument(const TRemotable& record, const TRemotableTypeRegistry& types);
std::unique_ptr<TRemotable> readDocument(const QByteArray& xml, const TRemotableTypeRegistry& types,
                                         const ReaderLimits& limits = {});

}  // namespace soap
