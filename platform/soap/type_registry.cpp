// The remotable type registry: an entry stays where it is until it is released, so lookups hand
// out stable pointers.
#include "platform/soap/type_registry.h"

#include <algorithm>

namespace soap {
namespace {

QString xmlKey(const QString& uri, const QString& xmlName) {
    return uri + u'\n' + xmlName;
}

std::pair<const ClassInfo*, QString> propKey(const ClassInfo* cls, const QString& member) {
    return {cls, member};
}

}  // namespace

void TRemotableTypeRegistry::RegisterXSClass(const ClassInfo& cls, const QString& uri,
                                             const QString& name, const QString& extName,
                                             bool isScalar, MultiRefOption multiRef) {
    const std::lock_guard lock(mutex_);
    if (const ClassEntry* known = byClass_.value(&cls); known && known->name == name)
        return;
    classes_.push_back(ClassEntry{&cls, uri, name, extName, isScalar, multiRef});
    const ClassEntry* entry = &classes_.back();
    if (!byClass_.contains(&cls))
        byClass_.insert(&cls, entry);
    QString key = xmlKey(uri, entry->xmlName());
    if (!byXmlName_.contains(key))
        byXmlName_.insert(key, &cls);
}

void TRemotableTypeRegistry::registerInfo(const void* key, InfoEntry entry) {
    const std::lock_guard lock(mutex_);
    if (const InfoEntry* known = byInfo_.value(key); known && known->name == entry.name)
        return;
    infos_.push_back(std::move(entry));
    if (!byInfo_.contains(key))
        byInfo_.insert(key, &infos_.back());
}

void TRemotableTypeRegistry::RegisterXSInfo(const ArrayInfo& info, const QString& uri,
                                            const QString& name, const QString& extName) {
    registerInfo(&info, InfoEntry{&info, nullptr, nullptr, uri, name, extName});
}

void TRemotableTypeRegistry::RegisterXSInfo(const EnumInfo& info, const QString& uri,
                                            const QString& name, const QString& extName) {
    registerInfo(&info, InfoEntry{nullptr, &info, nullptr, uri, name, extName});
}

void TRemotableTypeRegistry::RegisterXSInfo(const AliasInfo& info, const QString& uri,
                                            const QString& name, const QString& extName) {
    registerInfo(&info, InfoEntry{nullptr, nullptr, &info, uri, name, extName});
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ClassInfo& cls,
                                                      const QString& internalName,
                                                      const QString& externalName) {
    const std::lock_guard lock(mutex_);
    if (!byClass_.contains(&cls))
        return;
    auto key = propKey(&cls, internalName);
    if (PropNameEntry* known = byProp_.value(key)) {
        known->externalName = externalName;
        return;
    }
    propNames_.push_back(PropNameEntry{&cls, internalName, externalName});
    byProp_.insert(key, &propNames_.back());
}

void TRemotableTypeRegistry::Release(const QSet<const void*>& descriptors) {
    const std::lock_guard lock(mutex_);
    classes_.remove_if([&](const ClassEntry& e) { return descriptors.contains(e.cls); });
    propNames_.remove_if([&](const PropNameEntry& e) { return descriptors.contains(e.cls); });
    infos_.remove_if([&](const InfoEntry& e) {
        return descriptors.contains(e.array) || descriptors.contains(e.enumeration) ||
               descriptors.contains(e.alias);
    });
    index();
}

// The lookups over the entries left, each answered by the first entry registered.
void TRemotableTypeRegistry::index() {
    byClass_.clear();
    byXmlName_.clear();
    byInfo_.clear();
    byProp_.clear();
    for (const ClassEntry& entry : classes_) {
        if (!byClass_.contains(entry.cls))
            byClass_.insert(entry.cls, &entry);
        const QString key = xmlKey(entry.uri, entry.xmlName());
        if (!byXmlName_.contains(key))
            byXmlName_.insert(key, entry.cls);
    }
    for (const InfoEntry& entry : infos_) {
        const void* key = entry.array         ? static_cast<const void*>(entry.array)
                          : entry.enumeration ? static_cast<const void*>(entry.enumeration)
                                              : static_cast<const void*>(entry.alias);
        if (!byInfo_.contains(key))
            byInfo_.insert(key, &entry);
    }
    for (PropNameEntry& entry : propNames_)
        byProp_.insert(propKey(entry.cls, entry.internalName), &entry);
}

const ClassEntry* TRemotableTypeRegistry::classEntry(const ClassInfo& cls) const {
    const std::lock_guard lock(mutex_);
    return byClass_.value(&cls);
}

const ClassInfo* TRemotableTypeRegistry::findClass(const QString& uri,
                                                   const QString& xmlName) const {
    const std::lock_guard lock(mutex_);
    return byXmlName_.value(xmlKey(uri, xmlName));
}

const InfoEntry* TRemotableTypeRegistry::infoEntry(const ArrayInfo& info) const {
    const std::lock_guard lock(mutex_);
    return byInfo_.value(&info);
}

const InfoEntry* TRemotableTypeRegistry::infoEntry(const EnumInfo& info) const {
    const std::lock_guard lock(mutex_);
    return byInfo_.value(&info);
}

const InfoEntry* TRemotableTypeRegistry::infoEntry(const AliasInfo& info) const {
    const std::lock_guard lock(mutex_);
    return byInfo_.value(&info);
}

const PropNameEntry* TRemotableTypeRegistry::externalPropName(const ClassInfo& cls,
                                                              const QString& member) const {
    const std::lock_guard lock(mutex_);
    for (const ClassInfo* c = &cls; c; c = c->parent) {
        if (const PropNameEntry* entry = byProp_.value(propKey(c, member)))
            return entry;
    }
    return nullptr;
}

int TRemotableTypeRegistry::classCount() const {
    const std::lock_guard lock(mutex_);
    return int(classes_.size());
}

int TRemotableTypeRegistry::infoCount() const {
    const std::lock_guard lock(mutex_);
    return int(infos_.size());
}

int TRemotableTypeRegistry::arrayCount() const {
    const std::lock_guard lock(mutex_);
    return int(std::count_if(infos_.begin(), infos_.end(),
                             [](const InfoEntry& e) { return e.array != nullptr; }));
}

int TRemotableTypeRegistry::enumerationCount() const {
    const std::lock_guard lock(mutex_);
    return int(std::count_if(infos_.begin(), infos_.end(),
                             [](const InfoEntry& e) { return e.enumeration != nullptr; }));
}

int TRemotableTypeRegistry::propNameCount() const {
    const std::lock_guard lock(mutex_);
    return int(propNames_.size());
}

TRemotableTypeRegistry& RemClassRegistry() {
    static TRemotableTypeRegistry registry;
    return registry;
}

}  // namespace soap
