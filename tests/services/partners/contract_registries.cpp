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
