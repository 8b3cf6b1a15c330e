// MultiRefs: the multi-reference values of a SOAP-encoded message, the body entries that carry
// an id, each kept as an element of its own so that every accessor that refers to it with
// href="#id" reads it in its own place, whatever the order of the entries.
#pragma once

#include <QHash>
#include <QString>

#include "platform/soap/xml_document.h"

namespace soap {

struct MultiRef {
    XmlDocumentRef element;  // null for a value that is only a reference to another
    QString href;            // that reference
};

class MultiRefs {
  public:
    // Keeps the value under its id; false when a value of that id is kept already.
    bool add(const QString& id, const MultiRef& value) {
        if (values_.contains(id))
            return false;
        values_.insert(id, value);
        return true;
    }
    // The value of the id; null when the message gave none.
    const MultiRef* find(const QString& id) const {
        const auto it = values_.constFind(id);
        return it == values_.constEnd() ? nullptr : &*it;
    }

  private:
    QHash<QString, MultiRef> values_;
};

}  // namespace soap
