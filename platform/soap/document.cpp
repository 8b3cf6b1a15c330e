// Stand-alone record documents.
#include "platform/soap/document.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/soap/error.h"
#include "platform/soap/message_reader.h"
#include "platform/soap/message_writer.h"

namespace soap {

QByteArray writeDocument(const TRemotable& record, const TRemotableTypeRegistry& types) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    MessageNamespaces namespaces;
    MessageWriter writer(xml, types, true, &namespaces);
    const ClassEntry& entry = writer.classEntry(record.classInfo());
    auto write = [&] { writer.writeRecord(entry.uri, entry.xmlName(), record); };
    namespaces.collect(write);
    namespaces.declare(xml);
    write();
    xml.writeEndDocument();
    return out;
}

std::unique_ptr<TRemotable> readDocument(const QByteArray& bytes,
                                         const TRemotableTypeRegistry& types,
                                         const ReaderLimits& limits) {
    limits.checkMessage(bytes);
    QXmlStreamReader xml(bytes);
    MessageReader reader(xml, types, limits.maxDepth);
    reader.readRoot();
    const ClassInfo* cls = types.findClass(xml.namespaceUri().toString(), xml.name().toString());
    if (!cls)
        reader.fail(QStringLiteral("no class is registered for %1 in %2")
                        .arg(xml.name(), xml.namespaceUri()));
    std::unique_ptr<TRemotable> record = reader.readRecord(*cls);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Invalid)
            reader.fail(xml.errorString());
        if (xml.isStartElement() || (xml.isCharacters() && !xml.isWhitespace()))
            reader.fail(QStringLiteral("content after the root element"));
    }
    return record;
}

}  // namespace soap
