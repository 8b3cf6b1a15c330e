// Names that the writer and the reader both derive from descriptors and the registry: the
// value names of an enumeration, the default item element of a list type and the namespaces of
// inherited members.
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

// The namespace of a record member: that of the class that declares it (a derived record's
// inherited members stay in their base type's namespace), else the record's own typeNs.
QString memberNamespace(const ClassInfo& cls, int member, const QString& typeNs,
                        const TRemotableTypeRegistry& types);

}  // namespace soap
