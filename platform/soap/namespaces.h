// Namespace settings and the resolution of the namespace keys that contract descriptions use:
// a data-contract name ("Dominio.ObjetosDeValor.Embarcador.NFe"), a role ("@service",
// "@arrays", "@message"), a partner's host followed by a path ("@host:sivirafull/x/Service.asmx",
// the host set for "sivirafull" and "/x/Service.asmx"), or a literal URI ("urn:U_SDM").
#pragma once

#include <QHash>
#include <QString>

namespace soap {

struct NamespaceSettings {
    QString service = QStringLiteral("http://tempuri.org/");
    QString dataContractBase = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    QString serializationBase =
        QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization");
    // The partners' hosts by partner name, installation values ("https://host"); a partner
    // without one has its namespace made of the path alone.
    QHash<QString, QString> partnerHosts;
};

// The settings that registrations read; change them before the contracts register.
NamespaceSettings& namespaceSettings();

QString namespaceUri(const QString& key);

inline const QString kSoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// The encoding of RPC/encoded messages, whose arrays may carry offset and position attributes.
inline const QString kSoapEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
// The actor of a header entry meant for the first receiver of the message.
inline const QString kSoapNextActor = QStringLiteral("http://schemas.xmlsoap.org/soap/actor/next");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

}  // namespace soap
