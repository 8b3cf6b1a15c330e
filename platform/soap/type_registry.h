// TRemotableTypeRegistry: binds record classes, list types, enumerations and simple types of a
// contract's own name to their namespace
// and XML name, and list members of records to the element name of their items.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <list>
#include <mutex>
#include <utility>

#include "platform/soap/type_info.h"

namespace soap {

enum MultiRefOption { ocDefault, ocMultiRef, ocNoMultiRef };

struct ClassEntry {
    const ClassInfo* cls;
    QString uri;
    QString name;
    QString extName;
    bool isScalar;
    MultiRefOption multiRef;
    const QString& xmlName() const { return extName.isEmpty() ? name : extName; }
};

// A list type, an enumeration or a simple type of the contract's own name.
struct InfoEntry {
    const ArrayInfo* array;
    const EnumInfo* enumeration;
    const AliasInfo* alias;
    QString uri;
    QString name;
    QString extName;
    const QString& xmlName() const { return extName.isEmpty() ? name : extName; }
};

struct PropNameEntry {
    const ClassInfo* cls;
    QString internalName;
    QString externalName;  // attribute text, e.g. [ArrayItemName="Motorista"]
};

class TRemotableTypeRegistry {
  public:
    // A second registration of the same class under the same name changes nothing.
    void RegisterXSClass(const ClassInfo& cls, const QString& uri, const QString& name,
                         const QString& extName = QString(), bool isScalar = false,
                         MultiRefOption multiRef = ocDefault);
    void RegisterXSInfo(const ArrayInfo& info, const QString& uri, const QString& name,
                        const QString& extName = QString());
    void RegisterXSInfo(const EnumInfo& info, const QString& uri, const QString& name,
                        const QString& extName = QString());
    void RegisterXSInfo(const AliasInfo& info, const QString& uri, const QString& name,
                        const QString& extName = QString());
    // Recorded only when the class is registered; holds for the classes derived from it too.
    void RegisterExternalPropName(const ClassInfo& cls, const QString& internalName,
                                  const QString& externalName);
    // Forgets the entries of these descriptors (classes with their members' item names, list
    // types, enumerations, simple types) when the library that holds them leaves the process;
    // an XML name then answers with the first class still registered under it.
    void Release(const QSet<const void*>& descriptors);

    const ClassEntry* classEntry(const ClassInfo& cls) const;
    // The class registered first under the XML name in the namespace, or null.
    const ClassInfo* findClass(const QString& uri, const QString& xmlName) const;
    const InfoEntry* infoEntry(const ArrayInfo& info) const;
    const InfoEntry* infoEntry(const EnumInfo& info) const;
    const InfoEntry* infoEntry(const AliasInfo& info) const;
    // The external name recorded for the member on the class or a class it derives from.
    const PropNameEntry* externalPropName(const ClassInfo& cls, const QString& member) const;

    int classCount() const;
    int infoCount() const;  // list types and enumerations
    int arrayCount() const;
    int enumerationCount() const;
    int propNameCount() const;

  private:
    void registerInfo(const void* key, InfoEntry entry);
    void index();  // with the lock held

    mutable std::mutex mutex_;
    std::list<ClassEntry> classes_;
    std::list<InfoEntry> infos_;
    std::list<PropNameEntry> propNames_;
    QHash<const ClassInfo*, const ClassEntry*> byClass_;
    QHash<QString, const ClassInfo*> byXmlName_;
    QHash<const void*, const InfoEntry*> byInfo_;
    QHash<std::pair<const ClassInfo*, QString>, PropNameEntry*> byProp_;
};

// The registry that the contracts register into when the module loads.
TRemotableTypeRegistry& RemClassRegistry();

}  // namespace soap
