// Credentials are values the caller passes: the contracts name the elements that carry them,
// message dumps mask their content, and the run time's errors never quote them.
#include <gtest/gtest.h>

#include <QSet>

#include "platform/soap/error.h"
#include "platform/soap/message_dump.h"
#include "services/partners/cargo_insurance_contract.h"
#include "services/partners/contract_units.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/invoice_data_contract.h"
#include "services/partners/meat_traceability_contract.h"
#include "services/partners/route_planning_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"
#include "tests/services/cargo/scripted_transport.h"
#include "tests/services/partners/contract_registries.h"

namespace {

using namespace partners;

const char* kSecret = "S3gr3d0-Parceiro";

QSet<QString> secretsOf(const soap::InterfaceInfo& iface) {
    QSet<QString> names;
    for (int i = 0; i < iface.secretCount; ++i)
        names.insert(QString::fromLatin1(iface.secrets[i]));
    return names;
}

TEST(PartnerCredentials, ContractsNameTheElementsThatCarryThem) {
    const QSet<QString> tracking{"Login", "Senha", "SenhaControle", "LoginUsuario"};
    EXPECT_EQ(secretsOf(ravex::SiviraFullWebServiceSoap::info()), tracking);
    EXPECT_EQ(secretsOf(ravex::SiviraFullWebServiceHttpGet::info()), tracking);
    EXPECT_EQ(secretsOf(atm::ATMWebSvrPortType::info()), QSet<QString>({"usuario", "senha"}));
    EXPECT_EQ(secretsOf(invoicecare::InvoiceCareServicesSoap::info()),
              QSet<QString>({"userName", "Password"}));
    EXPECT_EQ(secretsOf(safetrace::LeitorCarnesWS::info()), QSet<QString>({"senha"}));
    EXPECT_EQ(secretsOf(visilog::VisiLog_Rotas_PRO_WSSoap::info()), QSet<QString>({"SeacAut"}));
    EXPECT_EQ(secretsOf(cep::ISDMCep::info()), QSet<QString>({"pHashAut"}));
    EXPECT_EQ(secretsOf(apisul::ISMP::info()), QSet<QString>({"token"}));
}

// Each call sends the secret as its credential; the dump of the request shows the call but
// not the secret.
TEST(PartnerCredentials, DumpsOfRequestsMaskEveryCredential) {
    const QString secret = QString::fromLatin1(kSecret);
    struct Case {
        const ContractUnit& unit;
        const soap::InterfaceInfo& iface;
        std::function<void(soap::Transport&, const ContractRegistries&)> call;
    } cases[] = {
        {WSIntegracaoRavex, ravex::SiviraFullWebServiceSoap::info(),
         [&](soap::Transport& t, const ContractRegistries& r) {
             ravex::SiviraFullWebServiceSoap(t, r.invocations, r.types).Autenticar(secret, secret);
         }},
        {WSIntegracaoRavex, ravex::SiviraFullWebServiceHttpGet::info(),
         [&](soap::Transport& t, const ContractRegistries& r) {
             ravex::SiviraFullWebServiceHttpGet(t, r.invocations, r.types)
                 .RetornarStatusVeiculo(secret, secret, "ABC1D23");
         }},
        {U_AverbacaoSeguroATM, atm::ATMWebSvrPortType::info(),
         [&](soap::Transport& t, const ContractRegistries& r) {
             atm::ATMWebSvrPortType(t, r.invocations, r.types).listaErros(secret, secret, "ATM01");
         }},
        {InvoiceCareServices1, invoicecare::InvoiceCareServicesSoap::info(),
         [&](soap::Transport& t, const ContractRegistries& r) {
             invoicecare::InvoiceCareServicesSoap(t, r.invocations, r.types)
                 .ObterDadosNFe(secret, secret, "3524");
         }},
        {WSIntegracaoSafeTrace, safetrace::LeitorCarnesWS::info(),
         [&](soap::Transport& t, const ContractRegistries& r) {
             safetrace::LeitorCarnesWS(t, r.invocations, r.types).xml("<a/>", "12", secret);
         }},
        {U_RoterizacaoVisilogWS, visilog::VisiLog_Rotas_PRO_WSSoap::info(),
         [&](soap::Transport& t, const ContractRegistries& r) {
             visilog::VisiLog_Rotas_PRO_WSSoap(t, r.invocations, r.types)
                 .deletePedidosLote(secret, "L1", "erro");
         }},
        {WS_CEP, cep::ISDMCep::info(),
         [&](soap::Transport& t, const ContractRegistries& r) {
             cep::ISDMCep(t, r.invocations, r.types).ConsultaCep(secret, "01001-000", "");
         }},
    };
    for (const Case& c : cases) {
        ContractRegistries r(c.unit.contract());
        ScriptedTransport transport;
        try {
            c.call(transport, r);  // the empty answer fails; the request was written
        } catch (const soap::Error& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secret)) << e.what();
        }
        ASSERT_TRUE(transport.request.envelope.contains(kSecret)) << c.iface.name;
        const QString dump = soap::messageDump(transport.request.envelope, c.iface);
        EXPECT_FALSE(dump.contains(secret)) << dump.toStdString();
        EXPECT_TRUE(dump.contains("***")) << dump.toStdString();
    }
}

TEST(PartnerCredentials, DumpsOfResponsesMaskControlPasswords) {
    const QByteArray response = soapEnvelope(R"(<RetornarAnomaliasResponse xmlns="{sivira}">
        <RetornarAnomaliasResult><Anomalia><TipoRetorno>1</TipoRetorno>
        <SenhaControle>S3gr3d0-Parceiro</SenhaControle><LoginUsuario>S3gr3d0-Parceiro</LoginUsuario>
        <Placa>ABC1D23</Placa></Anomalia></RetornarAnomaliasResult></RetornarAnomaliasResponse>)");
    const QString dump = soap::messageDump(response, ravex::SiviraFullWebServiceSoap::info());
    EXPECT_FALSE(dump.contains(kSecret)) << dump.toStdString();
    EXPECT_TRUE(dump.contains("ABC1D23"));
}

// A credential that cannot be sent, or an answer that cannot be read, is reported by name.
TEST(PartnerCredentials, ErrorsNameTheElementNeverItsValue) {
    ContractRegistries r(WSIntegracaoRavex.contract());
    ScriptedTransport transport;
    ravex::SiviraFullWebServiceSoap client(transport, r.invocations, r.types);
    try {
        client.Autenticar("operador", QString::fromLatin1(kSecret) + QChar(0x1));
        FAIL() << "a control character was sent";
    } catch (const soap::Error& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(kSecret)) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Senha")) << e.what();
    }
    const char* broken[] = {
        R"(<AutenticarResponse xmlns="{sivira}"><AutenticarResult><Mensagem>S3gr3d0-Parceiro
           <b/></Mensagem></AutenticarResult></AutenticarResponse>)",
        R"(<AutenticarResponse xmlns="{sivira}"><AutenticarResult><Mensagem>S3gr3d0-Parceiro
           </AutenticarResult></AutenticarResponse>)",
    };
    for (const char* body : broken) {
        transport.response = soapEnvelope(body);
        try {
            client.Autenticar("operador", "x");
            ADD_FAILURE() << body;
        } catch (const soap::Error& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(kSecret)) << e.what();
        }
    }
}

}  // namespace
