// MessageWriter: writes records, their members and list items as XML, driven by the class
// descriptors and the remotable type registry (names, namespaces, presence, nillable, item names).
// MessageNamespaces lets a message declare each namespace once, on its outermost element: the
// message's writers first run without output to learn the namespaces it uses.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include "platform/base/scope_exit.h"
#include "platform/soap/remotable.h"
#include "platform/soap/type_names.h"
#include "platform/soap/type_registry.h"

namespace soap {

class MessageNamespaces {
  public:
    // Runs write (which writes the message through writers that share this object) without
    // output, keeping every namespace it uses; its failures surface here, before any output.
    template <class F>
    void collect(F&& write) {
        collecting_ = true;
        const ScopeExit done([this] { collecting_ = false; });
        write();
    }
    // Declares the collected namespaces on the element that the stream writes next.
    void declare(QXmlStreamWriter& xml);

    bool collecting() const { return collecting_; }
    void use(const QString& ns);
    bool isDeclared(const QString& ns) const { return declared_.contains(ns); }

  private:
    bool collecting_ = false;
    QStringList used_;  // in order of first use
    QStringList declared_;
};

class MessageWriter {
  public:
    // An unqualified writer (RPC-style messages) writes every member and list item without a
    // namespace; a qualified one in the namespace of the member's record type or list type.
    // With namespaces, the writer takes part in their collection and relies on their
    // declaration; without, each element declares what it needs.
    MessageWriter(QXmlStreamWriter& xml, const TRemotableTypeRegistry& types, bool qualified = true,
                  MessageNamespaces* namespaces = nullptr);

    // Writes the record as the element ns:name, its members inside in its type's namespace.
    void writeRecord(const QString& ns, const QString& name, const TRemotable& record);
    // Writes one value as the element ns:name; field says its kind, flags and types, itemName
    // and itemNs override the registry's item element for a list (parameters carry their own).
    void writeField(const QString& ns, const QString& name, const MemberInfo& field,
                    const Value& value, const QString& itemName = QString(),
                    const QString& itemNs = QString());
    void startElement(const QString& ns, const QString& name);
    void endElement();
    void writeNil(const QString& ns, const QString& name);

    // The registered namespace and XML name of a class; throws soap::Error when unregistered.
    const ClassEntry& classEntry(const ClassInfo& cls) const;
    // The item element name and namespace of a list type, from the registry.
    QString itemNameOf(const ArrayInfo& array) const;
    QString namespaceOf(const ArrayInfo& array) const;
    QString namespaceOf(const EnumInfo& info) const;

  private:
    bool collecting() const { return namespaces_ && namespaces_->collecting(); }
    void writeMembers(const TRemotable& record, const QString& typeNs);
    void writeValue(const QString& ns, const QString& name, const QString& text);
    void writeText(const QString& ns, const QString& name, const QString& text);
    void writeCharacters(const QString& text);
    void writeVariant(const QString& ns, const QString& name, const QVariant& value);
    void writeList(const QString& ns, const QString& name, const MemberInfo& field,
                   const Value& value, const QString& itemName, const QString& itemNs);
    const QString& enumName(const EnumInfo& info, std::int32_t index);

    void writeDocument(const QString& ns, const QString& name, const MemberInfo& field,
                       const XmlDocumentRef& document);

    QXmlStreamWriter& xml_;
    const TRemotableTypeRegistry& types_;
    bool qualified_;
    MessageNamespaces* namespaces_;
    EnumNameCache enumNames_;
};

}  // namespace soap
