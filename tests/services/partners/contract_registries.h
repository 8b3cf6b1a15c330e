// Fresh registries holding one partner contract, registered with the test installation's partner
// hosts, and the namespaces the tests expect.
#pragma once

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
