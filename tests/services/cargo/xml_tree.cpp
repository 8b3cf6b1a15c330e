// Outlines of XML documents, so that prefixes and declarations do not count in comparisons.
#include "tests/services/cargo/xml_tree.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>

QString xmlTree(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    QString out;
    QString text;
    int depth = 0;
    auto flushText = [&] {
        if (!text.trimmed().isEmpty())
            out += QString(qsizetype{2} * depth, u' ') + u'"' + text + QStringLiteral("\"\n");
        text.clear();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                flushText();
                QStringList attributes;
                for (const auto& a : reader.attributes())
                    attributes
                        << QStringLiteral("{%1}%2=%3").arg(a.namespaceUri(), a.name(), a.value());
                std::sort(attributes.begin(), attributes.end());
                out += QString(qsizetype{2} * depth, u' ') +
                       QStringLiteral("{%1}%2").arg(reader.namespaceUri(), reader.name()) +
                       (attributes.isEmpty() ? QString() : u' ' + attributes.join(u' ')) + u'\n';
                ++depth;
                break;
            }
            case QXmlStreamReader::EndElement:
                flushText();
                --depth;
                break;
            case QXmlStreamReader::Characters:
                text += reader.text();
                break;
            default:
                break;
        }
    }
    if (reader.hasError())
        return QStringLiteral("not well-formed: ") + reader.errorString();
    return out;
}
