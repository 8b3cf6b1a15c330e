// Namespace settings shared by every contract.
#include "platform/soap/namespaces.h"

#include "platform/soap/error.h"

namespace soap {

NamespaceSettings& namespaceSettings() {
    static NamespaceSettings settings;
    return settings;
}

QString namespaceUri(const QString& key) {
    const NamespaceSettings& settings = namespaceSettings();
    if (key.startsWith(QLatin1String("@host:"))) {
        const QStringView rest = QStringView(key).mid(6);
        const qsizetype slash = rest.indexOf(u'/');
        const QString partner = rest.left(slash).toString();
        return settings.partnerHosts.value(partner) +
               (slash < 0 ? QString() : rest.mid(slash).toString());
    }
    if (key.startsWith(u'@')) {
        if (key == QLatin1String("@service"))
            return settings.service;
        if (key == QLatin1String("@arrays"))
            return settings.serializationBase + QStringLiteral("/Arrays");
        if (key == QLatin1String("@message"))
            return settings.serializationBase + QStringLiteral("/Message");
        throw Error(QStringLiteral("unknown namespace role %1").arg(key));
    }
    if (key.contains(u':'))
        return key;
    return settings.dataContractBase + key;
}

}  // namespace soap
