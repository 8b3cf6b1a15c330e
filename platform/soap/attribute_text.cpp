// Writing and reading attribute texts.
#include "platform/soap/attribute_text.h"

namespace soap {

QString attributeText(const std::vector<std::pair<QString, QString>>& entries) {
    if (entries.empty())
        return QString();
    QString text = QStringLiteral("[");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += entries[i].first + QStringLiteral("=\"") + entries[i].second + u'"';
    }
    return text + u']';
}

QString attributeValue(const QString& text, QStringView key) {
    qsizetype pos = 0;
    while ((pos = text.indexOf(key, pos)) >= 0) {
        qsizetype quote = pos + key.size();
        bool atKey = (pos == 1 || (pos >= 2 && text[pos - 1] == u' ')) &&
                     text.mid(quote, 2) == QLatin1String("=\"");
        if (atKey) {
            qsizetype end = text.indexOf(u'"', quote + 2);
            if (end > 0)
                return text.mid(quote + 2, end - quote - 2);
        }
        pos = quote;
    }
    return QString();
}

}  // namespace soap
