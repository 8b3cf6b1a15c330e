// Names that the writer and the reader both derive from descriptors and the registry: the
// value names of an enumeration and the default item element of a list type.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/soap/type_info.h"
#include "platform/soap/type_registry.h"

namespace soap {

using EnumNameCache = QHash<const EnumInfo*, QStringList>;

// The enumeration's value names as text, kept in the caller's cache.
const QStringList& enumNames(const EnumInfo& info, EnumNameCache& cache);

// The item element of a list where no item name is registered: the XML name of its item type.
QString defaultItemName(const ArrayInfo& array, const TRemotableTypeRegistry& types);

}  // namespace soap
