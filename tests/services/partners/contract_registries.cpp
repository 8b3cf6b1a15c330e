// Registries and namespaces of the partner contract tests.
#include "tests/services/partners/contract_registries.h"

#include "platform/soap/namespaces.h"

void setTestPartnerHosts() {
    auto& hosts = soap::namespaceSettings().partnerHosts;
    hosts.insert("sivirafull", "https://rastreio.example.com.br");
    hosts.insert("pamcard", "http://cartao-frete.example.com.br");
    hosts.insert("safetrace", "http://rastreabilidade.example.com.br");
}

ContractRegistries::ContractRegistries(const soap::ContractInfo& contract) {
    setTestPartnerHosts();
    soap::registerContract(contract, invocations, types);
}

QString dc(const char* name) {
    return soap::namespaceUri(QString::fromLatin1(name));
}

QByteArray soapEnvelope(const char* body) {
    QString xml = QStringLiteral(
                      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>") +
                  QString::fromUtf8(body) + QStringLiteral("</s:Body></s:Envelope>");
    xml.replace(QStringLiteral("{dc}"), dc(""));
    xml.replace(QStringLiteral("{sivira}"), kSiviraNs);
    xml.replace(QStringLiteral("{pamcard}"), kPamCardNs);
    xml.replace(QStringLiteral("{safetrace}"), kSafeTraceNs);
    xml.replace(QStringLiteral("{tempuri}"), kTempuri);
    return xml.toUtf8();
}
