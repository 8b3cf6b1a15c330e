// Namespace settings and the resolution of the namespace keys that contract descriptions use:
// a data-contract name ("Dominio.ObjetosDeValor.Embarcador.NFe"), a role ("@service",
// "@arrays", "@message") or a literal URI ("urn:U_SDM").
#pragma once

#include <QString>

namespace soap {

struct NamespaceSettings {
    QString service = QStringLiteral("http://tempuri.org/");
    QString dataContractBase = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    QString serializationBase =
        QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization");
};

// The settings that registrations read; change them before the contracts register.
NamespaceSettings& namespaceSettings();

QString namespaceUri(const QString& key);

inline const QString kSoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

}  // namespace soap
