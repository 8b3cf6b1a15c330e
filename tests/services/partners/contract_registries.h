// Fresh registries holding one partner contract, registered with the test installation's partner
// hosts, and the namespaces the tests expect.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/soap/contract.h"

struct ContractRegistries {
    soap::TInvokableClassRegistry invocations;
    soap::TRemotableTypeRegistry types;
    explicit ContractRegistries(const soap::ContractInfo& contract);
};

// The partners' hosts of the test installation.
void setTestPartnerHosts();

inline const QString kTempuri = QStringLiteral("http://tempuri.org/");
inline const QString kSiviraNs =
    QStringLiteral("https://rastreio.example.com.br/sivirafull/Service.asmx");
inline const QString kPamCardNs = QStringLiteral("http://cartao-frete.example.com.br");
inline const QString kSafeTraceNs = QStringLiteral("http://rastreabilidade.example.com.br/");

// A data-contract namespace by its name.
QString dc(const char* name);

// A SOAP 1.1 envelope around the body, whose namespaces may be written {dc} (the data-contract
// base), {sivira}, {pamcard}, {safetrace} and {tempuri}; the prefixes s and i are declared.
QByteArray soapEnvelope(const char* body);
