// MultiRefs: the multi-reference values of a SOAP-encoded message, the body entries that carry
// an id, each kept as an element of its own so that every accessor that refers to it with
// href="#id" reads it in its own place, whatever the order of the entries.
#pragma once

#include <QHash>
#include <QString>

#include "platform/soap/xml_document.h"

namespace soap {

class MultiRefs {
  public:
    // Keeps the element under its id; false when an element of that id is kept already.
    bool add(const QString& id, const XmlDocumentRef& element) {
        if (elements_.contains(id))
            return false;
        elements_.insert(id, element);
        return true;
    }
    // The element of the id; null when the message gave none.
    const XmlDocument* find(const QString& id) const {
        const auto it = elements_.constFind(id);
        return it == elements_.constEnd() ? nullptr : it->get();
    }

  private:
    QHash<QString, XmlDocumentRef> elements_;
};

}  // namespace soap
