// Enumeration value names, default list item names and inherited members' namespaces.
#include "platform/soap/type_names.h"

#include "platform/soap/error.h"

namespace soap {

const QStringList& enumNames(const EnumInfo& info, EnumNameCache& cache) {
    auto it = cache.find(&info);
    if (it == cache.end()) {
        QStringList names;
        for (int k = 0; k < info.count; ++k)
            names.append(QString::fromUtf8(info.values[k]));
        it = cache.insert(&info, names);
    }
    return *it;
}

QString defaultItemName(const ArrayInfo& array, const TRemotableTypeRegistry& types) {
    switch (array.itemKind) {
        case Kind::Record:
            if (const ClassEntry* entry = types.classEntry(*array.itemRecord))
                return entry->xmlName();
            throw Error(QStringLiteral("class %1 is not registered")
                            .arg(QLatin1String(array.itemRecord->name)));
        case Kind::Enum:
            if (const InfoEntry* entry = types.infoEntry(*array.itemEnum))
                return entry->xmlName();
            return QLatin1String(array.itemEnum->name);
        case Kind::String:
            return QStringLiteral("string");
        case Kind::Int:
            return QStringLiteral("int");
        default:
            return QStringLiteral("anyType");
    }
}

QString memberNamespace(const ClassInfo& cls, int member, const QString& typeNs,
                        const TRemotableTypeRegistry& types) {
    const ClassInfo* declaring = &cls;
    while (declaring->parent && declaring->parent->memberCount > member)
        declaring = declaring->parent;
    if (declaring == &cls)
        return typeNs;
    const ClassEntry* entry = types.classEntry(*declaring);
    return entry ? entry->uri : typeNs;
}

}  // namespace soap
