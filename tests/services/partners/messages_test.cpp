// Requests and responses of a sample of operations of every partner and data server contract,
// over a scripted transport: the written envelope against the expected document (compared as a
// namespace-aware outline read by Qt's XML reader, not by the run time's), the SOAP action, and
// the result and output parameters read back.
#include <gtest/gtest.h>

#include <functional>

#include "services/partners/cargo_insurance_contract.h"
#include "services/partners/contract_units.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/data_server_mde_contract.h"
#include "services/partners/freight_payment_card_contract.h"
#include "services/partners/invoice_data_contract.h"
#include "services/partners/meat_traceability_contract.h"
#include "services/partners/route_planning_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"
#include "tests/services/cargo/scripted_transport.h"
#include "tests/services/cargo/xml_tree.h"
#include "tests/services/partners/contract_registries.h"

namespace {

using namespace partners;

struct MessageCase {
    const char* name;
    const ContractUnit& unit;
    const char* action;    // the SOAP action, namespaces written as in soapEnvelope
    const char* request;   // the expected body
    const char* response;  // the body of the answer
    // Calls the operation on a client over the transport and checks what it read.
    std::function<void(soap::Transport&, const ContractRegistries&)> call;
};

std::unique_ptr<soap::TXSDecimal> decimal(const char* text) {
    return std::make_unique<soap::TXSDecimal>(QString::fromLatin1(text));
}

std::unique_ptr<soap::TXSDateTime> dateTime(const char* text) {
    return std::make_unique<soap::TXSDateTime>(QString::fromLatin1(text));
}

const MessageCase kCases[] = {
    {"postal codes in RPC style, every member unqualified", WS_CEP, "urn:U_SDM-ISDMCep#ConsultaCep",
     R"(<ConsultaCep xmlns="urn:U_SDM-ISDMCep"><pHashAut xmlns="">h4sh</pHashAut>
        <cep xmlns="">01001-000</cep><pInfo xmlns="">web</pInfo></ConsultaCep>)",
     R"(<c:ConsultaCepResponse xmlns:c="urn:U_SDM-ISDMCep"><return><CepStruct>
        <cod_munic>3550308</cod_munic><cep>01001-000</cep><endereco>Praça da Sé</endereco>
        <uf>SP</uf><nome_munic>São Paulo</nome_munic><bairro>Sé</bairro></CepStruct></return>
        </c:ConsultaCepResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         cep::ISDMCep client(t, r.invocations, r.types);
         soap::RecordList found = client.ConsultaCep("h4sh", "01001-000", "web");
         ASSERT_EQ(found.size(), 1u);
         EXPECT_EQ(found.at<cep::CepStruct>(0)->nome_munic(), QStringLiteral("São Paulo"));
         EXPECT_EQ(found.at<cep::CepStruct>(0)->cod_munic(), "3550308");
     }},
    {"postal codes given as multi-reference values of the body", WS_CEP,
     "urn:U_SDM-ISDMCep#ConsultaCep",
     R"(<ConsultaCep xmlns="urn:U_SDM-ISDMCep"><pHashAut xmlns="">h4sh</pHashAut>
        <cep xmlns="">01001</cep><pInfo xmlns="">web</pInfo></ConsultaCep>)",
     R"(<c:ConsultaCepResponse xmlns:c="urn:U_SDM-ISDMCep"><return href="#1"/>
        </c:ConsultaCepResponse>
        <e:Array xmlns:e="http://schemas.xmlsoap.org/soap/encoding/" xmlns:a="urn:ActionWebService"
          id="1" e:arrayType="a:CepStruct[2]"><item href="#3"/><item href="#2"/></e:Array>
        <a:CepStruct xmlns:a="urn:ActionWebService" id="2"><cod_munic>3550308</cod_munic>
          <cep>01001-001</cep><endereco>Praça da Sé, lado par</endereco><uf>SP</uf>
          <nome_munic href="#4"/><bairro>Sé</bairro></a:CepStruct>
        <a:CepStruct xmlns:a="urn:ActionWebService" id="3"><cod_munic>3550308</cod_munic>
          <cep>01001-000</cep><endereco>Praça da Sé, lado ímpar</endereco><uf>SP</uf>
          <nome_munic href="#4"/><bairro>Sé</bairro></a:CepStruct>
        <nome id="4">São Paulo</nome>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         cep::ISDMCep client(t, r.invocations, r.types);
         soap::RecordList found = client.ConsultaCep("h4sh", "01001", "web");
         ASSERT_EQ(found.size(), 2u);
         EXPECT_EQ(found.at<cep::CepStruct>(0)->cep(), "01001-000");
         EXPECT_EQ(found.at<cep::CepStruct>(1)->cep(), "01001-001");
         for (std::size_t i = 0; i < 2; ++i)
             EXPECT_EQ(found.at<cep::CepStruct>(i)->nome_munic(), QStringLiteral("São Paulo"));
     }},
    {"in-out and output parameters come back, output ones are not sent", WS_CEP,
     "urn:U_SDM-ISDMCep#AS_ApplyUpdates",
     R"(<AS_ApplyUpdates xmlns="urn:U_SDM-ISDMCep"><ProviderName xmlns="">Clientes</ProviderName>
        <Delta xmlns="" xmlns:d="http://www.w3.org/2001/XMLSchema" i:type="d:string">delta</Delta>
        <MaxErrors xmlns="">10</MaxErrors>
        <OwnerData xmlns="" xmlns:d="http://www.w3.org/2001/XMLSchema" i:type="d:int">7</OwnerData>
        </AS_ApplyUpdates>)",
     R"(<c:AS_ApplyUpdatesResponse xmlns:c="urn:U_SDM-ISDMCep"
          xmlns:d="http://www.w3.org/2001/XMLSchema"><ErrorCount>2</ErrorCount>
        <return i:type="d:int">0</return><OwnerData i:type="d:string">novo</OwnerData>
        </c:AS_ApplyUpdatesResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         cep::ISDMCep client(t, r.invocations, r.types);
         QVariant owner(7);
         std::int32_t errors = -1;
         EXPECT_EQ(client.AS_ApplyUpdates("Clientes", QVariant("delta"), 10, owner, errors),
                   QVariant(0));
         EXPECT_EQ(owner, QVariant("novo"));
         EXPECT_EQ(errors, 2);
     }},
    {"an unsigned byte result", WS_MDE, "urn:U_SDM-ISDM#XmlArmazenado",
     R"(<XmlArmazenado xmlns="urn:U_SDM-ISDM"><grupo xmlns="">1</grupo>
        <chave xmlns="">35240100000000000000550010000000011000000019</chave></XmlArmazenado>)",
     R"(<m:XmlArmazenadoResponse xmlns:m="urn:U_SDM-ISDM"><return>255</return>
        </m:XmlArmazenadoResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         mde::ISDM client(t, r.invocations, r.types);
         EXPECT_EQ(client.XmlArmazenado("1", "35240100000000000000550010000000011000000019"), 255);
     }},
    {"an operation without result still reads its in-out parameters", WS_MDE,
     "urn:U_SDM-ISDM#AS_Execute",
     R"(<AS_Execute xmlns="urn:U_SDM-ISDM"><ProviderName xmlns="">Notas</ProviderName>
        <CommandText xmlns="">atualizar</CommandText><Params xmlns="" i:nil="true"/>
        <OwnerData xmlns="" i:nil="true"/></AS_Execute>)",
     R"(<m:AS_ExecuteResponse xmlns:m="urn:U_SDM-ISDM" xmlns:d="http://www.w3.org/2001/XMLSchema">
        <Params i:type="d:int">1</Params><OwnerData i:nil="true"/></m:AS_ExecuteResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         mde::ISDM client(t, r.invocations, r.types);
         QVariant params;
         QVariant owner;
         client.AS_Execute("Notas", "atualizar", params, owner);
         EXPECT_EQ(params, QVariant(1));
         EXPECT_FALSE(owner.isValid());
     }},
    {"a received invoice writes and reads every member", WS_MDE,
     "urn:U_SDM-ISDM#ConsultaNotasDestinadas",
     R"(<ConsultaNotasDestinadas xmlns="urn:U_SDM-ISDM"><grupo xmlns="">1</grupo>
        <cnpj xmlns="">11222333000181</cnpj><datainicial xmlns="">01/03/2024</datainicial>
        <datafinal xmlns="">31/03/2024</datafinal><limit xmlns="">50</limit>
        <customwhere xmlns=""/></ConsultaNotasDestinadas>)",
     R"(<m:ConsultaNotasDestinadasResponse xmlns:m="urn:U_SDM-ISDM"><return><NFeStruct>
        <chave>3524</chave><situacao>1</situacao><serie>1</serie><dtautorizacao/><dtemissao/>
        <dtcancelamento/><docdestinatario/><nomedestinatario>Frigorífico</nomedestinatario>
        <cnpj/><nnf>123</nnf><codnf>9</codnf><xmldestinatario/><eventos>0</eventos><email/>
        </NFeStruct></return></m:ConsultaNotasDestinadasResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         mde::ISDM client(t, r.invocations, r.types);
         soap::RecordList notes = client.ConsultaNotasDestinadas(
             "1", "11222333000181", "01/03/2024", "31/03/2024", 50, QString());
         ASSERT_EQ(notes.size(), 1u);
         EXPECT_EQ(notes.at<mde::NFeStruct>(0)->nnf(), 123);
         EXPECT_EQ(notes.at<mde::NFeStruct>(0)->nomedestinatario(), QStringLiteral("Frigorífico"));
     }},
    {"a new trip writes its required members and only the assigned optional ones",
     WSIntegracaoRavex, "{sivira}/ImportarViagem",
     R"(<ImportarViagem xmlns="{sivira}"><Login>operador</Login><Senha>segredo</Senha><Viagem>
        <EstimativaInicio>2024-03-05T06:00:00</EstimativaInicio>
        <EstimativaFim>0001-01-01T00:00:00</EstimativaFim><IdCliente>0</IdCliente>
        <IdEmbarcador>0</IdEmbarcador><IdUnidade>0</IdUnidade><IdCooperativa>0</IdCooperativa>
        <IdTransportadora>0</IdTransportadora><TemperaturaMinima>-18</TemperaturaMinima>
        <TemperaturaMaxima>0</TemperaturaMaxima><Motorista>José</Motorista><Placa>ABC1D23</Placa>
        <Peso>12500.5</Peso><Valor i:nil="true"/><Cubagem i:nil="true"/>
        <ViagemPrioritaria>0</ViagemPrioritaria><QtdCaixas>0</QtdCaixas>
        <PossuiOrdemEspecial>false</PossuiOrdemEspecial><InicioCarregamento i:nil="true"/>
        <FimCarregamento i:nil="true"/><InicioPreFrio i:nil="true"/></Viagem></ImportarViagem>)",
     R"(<ImportarViagemResponse xmlns="{sivira}"><ImportarViagemResult><Id>15</Id>
        <Mensagem>Viagem importada</Mensagem></ImportarViagemResult></ImportarViagemResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         ravex::SiviraFullWebServiceSoap client(t, r.invocations, r.types);
         ravex::Viagem viagem;
         viagem.SetPlaca("ABC1D23");
         viagem.SetMotorista(QStringLiteral("José"));
         viagem.SetTemperaturaMinima(-18);
         viagem.SetPeso(decimal("12500.5"));
         viagem.SetEstimativaInicio(dateTime("2024-03-05T06:00:00"));
         std::unique_ptr<ravex::Retorno2> result =
             client.ImportarViagem("operador", "segredo", &viagem);
         ASSERT_NE(result, nullptr);
         EXPECT_EQ(result->Id(), 15);
         EXPECT_EQ(result->Mensagem(), "Viagem importada");
         EXPECT_FALSE(result->HasIdentificador());
     }},
    {"anomaly reports are read from the list with items", WSIntegracaoRavex,
     "{sivira}/RetornarAnomalias",
     R"(<RetornarAnomalias xmlns="{sivira}"><Login>operador</Login><Senha>segredo</Senha>
        <CNPJEmissor>11222333000181</CNPJEmissor><viagemFechadas>true</viagemFechadas>
        <viagensCanceladas>false</viagensCanceladas><periodoHoras>24</periodoHoras>
        </RetornarAnomalias>)",
     R"(<RetornarAnomaliasResponse xmlns="{sivira}"><RetornarAnomaliasResult><Anomalia>
        <TipoRetorno>1</TipoRetorno><SenhaControle>ctrl-991</SenhaControle><IdSetor>3</IdSetor>
        <IdArea>4</IdArea><IdUsuario>5</IdUsuario><IdOperador>6</IdOperador><IdViagem>77</IdViagem>
        <DevolucaoContabil>true</DevolucaoContabil><ItensDevolvidos><ItemAnomalia><Codigo>P1</Codigo>
        <QtdeDevolvida>2.5</QtdeDevolvida><PesoBrutoDevolvido i:nil="true"/>
        <PesoLiquidoDevolvido i:nil="true"/><IdSetor>0</IdSetor><IdArea>0</IdArea></ItemAnomalia>
        </ItensDevolvidos></Anomalia></RetornarAnomaliasResult></RetornarAnomaliasResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         ravex::SiviraFullWebServiceSoap client(t, r.invocations, r.types);
         soap::RecordList reports =
             client.RetornarAnomalias("operador", "segredo", "11222333000181", true, false, 24);
         ASSERT_EQ(reports.size(), 1u);
         const auto* anomalia = reports.at<ravex::Anomalia>(0);
         EXPECT_EQ(anomalia->IdViagem(), 77);
         EXPECT_TRUE(anomalia->DevolucaoContabil());
         ASSERT_EQ(anomalia->ItensDevolvidos().size(), 1u);
         const auto* item = anomalia->ItensDevolvidos().at<ravex::ItemAnomalia>(0);
         EXPECT_EQ(item->QtdeDevolvida()->text(), "2.5");
         EXPECT_EQ(item->PesoBrutoDevolvido(), nullptr);
     }},
    {"an edited programme's result carries its dataset schema", WSIntegracaoRavex,
     "{sivira}/sgrEditarProgramacao",
     R"(<sgrEditarProgramacao xmlns="{sivira}"><Login>operador</Login><Senha>segredo</Senha>
        <CNPJUnidade>11222333000181</CNPJUnidade><IdUnidade>2</IdUnidade><programacao>
        <nrProgramacao>P-10</nrProgramacao><vlPeso i:nil="true"/>
        <dtPrevIniCarreg>2024-03-05T06:00:00-03:00</dtPrevIniCarreg>
        <dtPrevFimCarreg>0001-01-01T00:00:00</dtPrevFimCarreg>
        <dtConfirmacao>0001-01-01T00:00:00</dtConfirmacao><destinatarios>
        <DestinatarioProgramacao><dsCliDestino>Açougue Central</dsCliDestino>
        <dtPrevChegada>0001-01-01T00:00:00</dtPrevChegada>
        <vlProdutoDestinatario>100</vlProdutoDestinatario></DestinatarioProgramacao>
        </destinatarios></programacao></sgrEditarProgramacao>)",
     R"(<sgrEditarProgramacaoResponse xmlns="{sivira}" xmlns:xs="http://www.w3.org/2001/XMLSchema">
        <sgrEditarProgramacaoResult><ReturnID>0</ReturnID><ReturnDataset><xs:schema
        id="NewDataSet"><xs:element name="Table" type="xs:string"/></xs:schema></ReturnDataset>
        </sgrEditarProgramacaoResult></sgrEditarProgramacaoResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         ravex::SiviraFullWebServiceSoap client(t, r.invocations, r.types);
         ravex::programacao programa;
         programa.SetnrProgramacao("P-10");
         programa.SetdtPrevIniCarreg(dateTime("2024-03-05T06:00:00-03:00"));
         soap::RecordList destinos;
         auto destino = std::make_unique<ravex::DestinatarioProgramacao>();
         destino->SetdsCliDestino(QStringLiteral("Açougue Central"));
         destino->SetvlProdutoDestinatario(decimal("100"));
         destinos.append(std::move(destino));
         programa.Setdestinatarios(std::move(destinos));
         auto result =
             client.sgrEditarProgramacao("operador", "segredo", "11222333000181", 2, &programa);
         ASSERT_NE(result, nullptr);
         ASSERT_NE(result->ReturnDataset(), nullptr);
         EXPECT_STREQ(result->ReturnDataset()->classInfo().name, "ReturnDataset2");
         soap::XmlDocumentRef schema = result->ReturnDataset()->schema();
         ASSERT_NE(schema, nullptr);
         EXPECT_EQ(schema->rootName(), "schema");
         // The prefix was declared outside the schema element; the document declares it itself.
         EXPECT_EQ(schema->rootNamespace(), "http://www.w3.org/2001/XMLSchema");
         EXPECT_EQ(soap::XmlDocument::parse(schema->xml())->xml(), schema->xml());
         EXPECT_TRUE(schema->xml().contains("type=\"xs:string\""));
     }},
    {"logging returns nothing", WSIntegracaoRavex, "{sivira}/GravarLog",
     R"(<GravarLog xmlns="{sivira}"><Login>operador</Login><Senha>segredo</Senha>
        <Texto>início</Texto><Arquivo>carga.log</Arquivo></GravarLog>)",
     R"(<GravarLogResponse xmlns="{sivira}"/>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         ravex::SiviraFullWebServiceSoap client(t, r.invocations, r.types);
         client.GravarLog("operador", "segredo", QStringLiteral("início"), "carga.log");
     }},
    {"an HTTP port passes numbers as text and returns the element class", WSIntegracaoRavex, "",
     R"(<CancelarViagem xmlns="{sivira}"><Login xmlns="">operador</Login>
        <Senha xmlns="">segredo</Senha><IdViagem xmlns="">77</IdViagem>
        <Identificador xmlns="">V-77</Identificador><Cnpj xmlns="">11222333000181</Cnpj>
        <Anomalia xmlns="">cancelada</Anomalia></CancelarViagem>)",
     R"(<CancelarViagemResponse xmlns="{sivira}"><return xmlns=""><Id>77</Id>
        <Mensagem>Cancelada</Mensagem></return></CancelarViagemResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         ravex::SiviraFullWebServiceHttpPost client(t, r.invocations, r.types);
         auto result = client.CancelarViagem("operador", "segredo", "77", "V-77", "11222333000181",
                                             "cancelada");
         ASSERT_NE(result, nullptr);
         EXPECT_STREQ(result->classInfo().name, "Retorno");
         EXPECT_EQ(result->Id(), 77);
     }},
    {"route points with 64-bit and byte values", ApisulLog, "{tempuri}ISMP/InserePontoSMP",
     R"(<InserePontoSMP xmlns="{tempuri}"><token>5</token><listPontoSMP>
        <SMPPontoModeloIntegracao xmlns="{dc}ApisulLog.Integracao.Modelo">
        <Cidade>Goiânia</Cidade><IdSMPPonto>4294967297</IdSMPPonto>
        <IdTipoPontoSMP>255</IdTipoPontoSMP></SMPPontoModeloIntegracao></listPontoSMP>
        <idSMP>4294967296</idSMP></InserePontoSMP>)",
     R"(<InserePontoSMPResponse xmlns="{tempuri}"><InserePontoSMPResult
          xmlns:a="{dc}ApisulLog.Integracao.Modelo.Retorno" xmlns:b="{dc}ApisulLog.Modelo.Retorno">
        <b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk><b:MensagensAviso i:nil="true"/>
        <b:MensagensSucesso><b:RetornoMensagem><b:Codigo>1</b:Codigo>
        <b:Mensagem>Ponto incluído</b:Mensagem></b:RetornoMensagem></b:MensagensSucesso>
        </InserePontoSMPResult></InserePontoSMPResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         apisul::ISMP client(t, r.invocations, r.types);
         soap::RecordList pontos;
         auto ponto = std::make_unique<apisul::SMPPontoModeloIntegracao2>();
         ponto->SetIdTipoPontoSMP(255);
         ponto->SetIdSMPPonto(4294967297LL);
         ponto->SetCidade(QStringLiteral("Goiânia"));
         pontos.append(std::move(ponto));
         auto result = client.InserePontoSMP(5, pontos, 4294967296LL);
         ASSERT_NE(result, nullptr);
         EXPECT_TRUE(result->TransacaoOk());
         EXPECT_TRUE(result->HasMensagensErro());
         EXPECT_TRUE(result->MensagensErro().empty());
         ASSERT_EQ(result->MensagensSucesso().size(), 1u);
         EXPECT_EQ(result->MensagensSucesso().at<apisul::RetornoMensagem2>(0)->Mensagem(),
                   QStringLiteral("Ponto incluído"));
     }},
    {"a reprogrammed route point writes its own member after the point's, a present 0 is written",
     ApisulLog, "{tempuri}ISMP/ReprogramaSMP",
     R"(<ReprogramaSMP xmlns="{tempuri}"><token>5</token><reprogramacaoModeloIntegracao>
        <AnoSMP xmlns="{dc}ApisulLog.Integracao.Modelo">-32768</AnoSMP>
        <Pontos xmlns="{dc}ApisulLog.Integracao.Modelo"><SMPPontoReprogramacaoModeloIntegracao>
        <Apelido>Doca 2</Apelido><TempoPermanencia>0</TempoPermanencia><StatusPonto>3</StatusPonto>
        </SMPPontoReprogramacaoModeloIntegracao></Pontos></reprogramacaoModeloIntegracao>
        </ReprogramaSMP>)",
     R"(<ReprogramaSMPResponse xmlns="{tempuri}"><ReprogramaSMPResult
          xmlns:a="{dc}ApisulLog.Integracao.Modelo.Retorno" xmlns:b="{dc}ApisulLog.Modelo.Retorno">
        <b:TransacaoOk>true</b:TransacaoOk><a:AnoSMP>2024</a:AnoSMP><a:IdSMP>4294967296</a:IdSMP>
        <a:NumeroSMP>7</a:NumeroSMP></ReprogramaSMPResult></ReprogramaSMPResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         apisul::ISMP client(t, r.invocations, r.types);
         apisul::ReprogramaSMPModeloIntegracao2 reprogramacao;
         reprogramacao.SetAnoSMP(-32768);
         soap::RecordList pontos;
         auto ponto = std::make_unique<apisul::SMPPontoReprogramacaoModeloIntegracao2>();
         ponto->SetStatusPonto(3);
         ponto->SetApelido("Doca 2");
         ponto->SetTempoPermanencia(0);
         pontos.append(std::move(ponto));
         reprogramacao.SetPontos(std::move(pontos));
         auto result = client.ReprogramaSMP(5, &reprogramacao);
         ASSERT_NE(result, nullptr);
         EXPECT_EQ(result->AnoSMP(), 2024);
         EXPECT_EQ(result->IdSMP(), 4294967296LL);
         EXPECT_EQ(result->NumeroSMP(), 7);
     }},
    {"the request list sends the token alone", ApisulLog, "{tempuri}ISMP/BuscaListaSMP",
     R"(<BuscaListaSMP xmlns="{tempuri}"><token>5</token></BuscaListaSMP>)",
     R"(<BuscaListaSMPResponse xmlns="{tempuri}"><BuscaListaSMPResult/></BuscaListaSMPResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         apisul::ISMP client(t, r.invocations, r.types);
         auto result = client.BuscaListaSMP(5);
         ASSERT_NE(result, nullptr);
         EXPECT_FALSE(result->HasListaResumidaSMPs());
     }},
    {"the payment card's unqualified request and repeated result fields", WS_PamCard, "",
     R"(<execute xmlns="{pamcard}"><arg0 xmlns=""><context>emissao</context>
        <fields><key>viagem.id</key><value>77</value></fields>
        <fields><key>viagem.valor</key><value>1500,00</value></fields></arg0></execute>)",
     R"(<n:executeResponse xmlns:n="{pamcard}"><return><fields><key>mensagem.codigo</key>
        <value>0</value></fields><fields><key>mensagem.descricao</key><value>Sucesso</value>
        </fields></return></n:executeResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         pamcard::WSTransacional client(t, r.invocations, r.types);
         pamcard::requestTO request;
         request.Setcontext("emissao");
         soap::RecordList fields;
         for (auto [key, value] : {std::pair{"viagem.id", "77"}, {"viagem.valor", "1500,00"}}) {
             auto field = std::make_unique<pamcard::fieldTO>();
             field->Setkey(key);
             field->Setvalue(value);
             fields.append(std::move(field));
         }
         request.Setfields(std::move(fields));
         soap::RecordList result = client.execute(&request);
         ASSERT_EQ(result.size(), 2u);
         EXPECT_EQ(result.at<pamcard::fieldTO>(1)->key(), "mensagem.descricao");
         EXPECT_EQ(result.at<pamcard::fieldTO>(1)->value(), "Sucesso");
     }},
    {"meat traceability in the partner's namespace", WSIntegracaoSafeTrace, "",
     R"(<xml xmlns="{safetrace}"><xml>&lt;carcaca id="1"/&gt;</xml>
        <codigoEmpresa>12</codigoEmpresa><senha>acesso</senha></xml>)",
     R"(<xmlResponse xmlns="{safetrace}"><xmlResult>recebido</xmlResult></xmlResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         safetrace::LeitorCarnesWS client(t, r.invocations, r.types);
         EXPECT_EQ(client.xml("<carcaca id=\"1\"/>", "12", "acesso"), "recebido");
     }},
    {"route planning", U_RoterizacaoVisilogWS, "{tempuri}getRotasPer",
     R"(<getRotasPer xmlns="{tempuri}"><SeacAut>chave</SeacAut><Lote>L1</Lote><status>A</status>
        <codRota/><dateI>2024-03-01</dateI><dateF>2024-03-31</dateF></getRotasPer>)",
     R"(<getRotasPerResponse xmlns="{tempuri}"><getRotasPerResult>[]</getRotasPerResult>
        </getRotasPerResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         visilog::VisiLog_Rotas_PRO_WSSoap client(t, r.invocations, r.types);
         EXPECT_EQ(client.getRotasPer("chave", "L1", "A", QString(), "2024-03-01", "2024-03-31"),
                   "[]");
     }},
    {"NF-e data by type and month", InvoiceCareServices1, "{tempuri}ObterListagemNFe",
     R"(<ObterListagemNFe xmlns="{tempuri}"><userName>usuario</userName>
        <Password>senha</Password><tipoNfe>2</tipoNfe><PeriodoMesAno>03/2024</PeriodoMesAno>
        </ObterListagemNFe>)",
     R"(<ObterListagemNFeResponse xmlns="{tempuri}"><ObterListagemNFeResult>&lt;lista/&gt;
        </ObterListagemNFeResult></ObterListagemNFeResponse>)",
     [](soap::Transport& t, const ContractRegistries& r) {
         invoicecare::InvoiceCareServicesSoap client(t, r.invocations, r.types);
         invoicecare::ObterListagemNFeResult listing =
             client.ObterListagemNFe("usuario", "senha", 2, "03/2024");
         EXPECT_EQ(listing.trimmed(), "<lista/>");
     }},
};

class PartnerMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(PartnerMessages, WriteTheExpectedRequestAndReadTheAnswer) {
    const MessageCase& c = GetParam();
    ContractRegistries r(c.unit.contract());
    ScriptedTransport transport;
    transport.response = soapEnvelope(c.response);
    c.call(transport, r);
    EXPECT_EQ(xmlTree(transport.request.envelope), xmlTree(soapEnvelope(c.request)))
        << transport.request.envelope.toStdString();
    QString action = QString::fromUtf8(soapEnvelope(c.action));
    action = action.mid(action.indexOf("<s:Body>") + 8);
    action.chop(QStringLiteral("</s:Body></s:Envelope>").size());
    EXPECT_EQ(transport.request.soapAction, action);
    EXPECT_EQ(transport.request.encoding, "UTF-8");
}

INSTANTIATE_TEST_SUITE_P(Cases, PartnerMessages, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MessageCase>& info) {
                             return std::string(info.param.unit.name()) + "_" +
                                    std::to_string(info.index);
                         });

// The members of an RPC/encoded array are its items whatever their element names, which SOAP
// encoding gives no meaning (many servers write "item"); the items of a document/literal list
// are only the elements of the item type's name.
TEST(PartnerMessages, EncodedArrayItemsAreReadWhateverTheirNames) {
    {
        ContractRegistries r(WS_CEP.contract());
        ScriptedTransport transport;
        transport.response = soapEnvelope(
            R"(<c:ConsultaEnderecoResponse xmlns:c="urn:U_SDM-ISDMCep" xmlns:a="urn:ActionWebService"
                 xmlns:e="http://schemas.xmlsoap.org/soap/encoding/">
               <return i:type="e:Array" e:arrayType="a:CepStruct[3]">
               <item i:type="a:CepStruct"><cod_munic>3550308</cod_munic><cep>01001-000</cep>
               <endereco>Praça da Sé</endereco><uf>SP</uf><nome_munic>São Paulo</nome_munic>
               <bairro>Sé</bairro></item>
               <CepStruct><cod_munic>3550308</cod_munic><cep>01002-000</cep>
               <endereco>Rua Direita</endereco><uf>SP</uf><nome_munic>São Paulo</nome_munic>
               <bairro>Sé</bairro></CepStruct>
               <a:Cep><cod_munic>3550308</cod_munic><cep>01003-000</cep></a:Cep>
               </return></c:ConsultaEnderecoResponse>)");
        cep::ISDMCep client(transport, r.invocations, r.types);
        const soap::RecordList found =
            client.ConsultaEndereco("h4sh", "Sé", "Sé", "São Paulo", "SP", 10, "web");
        ASSERT_EQ(found.size(), 3u);
        EXPECT_EQ(found.at<cep::CepStruct>(0)->endereco(), QStringLiteral("Praça da Sé"));
        EXPECT_EQ(found.at<cep::CepStruct>(1)->cep(), "01002-000");
        EXPECT_EQ(found.at<cep::CepStruct>(2)->cep(), "01003-000");
    }
    {
        ContractRegistries r(WS_MDE.contract());
        ScriptedTransport transport;
        transport.response = soapEnvelope(
            R"(<m:ConsultaNotasDestinadasResponse xmlns:m="urn:U_SDM-ISDM"><return>
               <item><chave>3524</chave><nnf>123</nnf></item><item><chave>3525</chave>
               <nnf>124</nnf></item></return></m:ConsultaNotasDestinadasResponse>)");
        mde::ISDM client(transport, r.invocations, r.types);
        const soap::RecordList notes = client.ConsultaNotasDestinadas(
            "1", "11222333000181", "01/03/2024", "31/03/2024", 50, QString());
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes.at<mde::NFeStruct>(0)->chave(), "3524");
        EXPECT_EQ(notes.at<mde::NFeStruct>(1)->nnf(), 124);
    }
    {
        ContractRegistries r(ApisulLog.contract());
        ScriptedTransport transport;
        transport.response = soapEnvelope(
            R"(<InserePontoSMPResponse xmlns="{tempuri}"><InserePontoSMPResult
                 xmlns:b="{dc}ApisulLog.Modelo.Retorno"><b:MensagensSucesso>
               <b:item><b:Codigo>1</b:Codigo></b:item>
               <b:RetornoMensagem><b:Codigo>2</b:Codigo></b:RetornoMensagem>
               </b:MensagensSucesso></InserePontoSMPResult></InserePontoSMPResponse>)");
        apisul::ISMP client(transport, r.invocations, r.types);
        auto result = client.InserePontoSMP(5, soap::RecordList(), 1);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->MensagensSucesso().size(), 1u);
        EXPECT_EQ(result->MensagensSucesso().at<apisul::RetornoMensagem2>(0)->Codigo(), 2);
    }
}

// The endorsement service speaks ISO-8859-1: text is written in that encoding, a character
// outside it as a character reference, and an answer in that encoding is read.
TEST(PartnerMessages, CargoInsuranceSpeaksIso88591) {
    ContractRegistries r(U_AverbacaoSeguroATM.contract());
    ScriptedTransport transport;
    transport.response =
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") +
        soapEnvelope(R"(<a:averbaATMResponse xmlns:a="urn:ATMWebSvr"><return>Averbação
            aceita</return></a:averbaATMResponse>)")
            .replace("Averbação", QByteArray("Averba\xe7\xe3o"));
    atm::ATMWebSvrPortType client(transport, r.invocations, r.types);
    std::vector<QString> fields(46);
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = QStringLiteral("v%1").arg(i);
    fields[29] = QStringLiteral("Carne bovina resfriada, 12 °C — lote ação");
    const QString answer = client.averbaATM(
        "usuario", "senha", "ATM01", fields[0], fields[1], fields[2], fields[3], fields[4],
        fields[5], fields[6], fields[7], fields[8], fields[9], fields[10], fields[11], fields[12],
        fields[13], fields[14], fields[15], fields[16], fields[17], fields[18], fields[19],
        fields[20], fields[21], fields[22], fields[23], fields[24], fields[25], fields[26],
        fields[27], fields[28], fields[29], fields[30], fields[31], fields[32], fields[33],
        fields[34], fields[35], fields[36], fields[37], fields[38], fields[39], fields[40],
        fields[41], fields[42], fields[43], fields[44], fields[45]);
    EXPECT_EQ(answer.simplified(), QStringLiteral("Averbação aceita"));
    const QByteArray& sent = transport.request.envelope;
    EXPECT_EQ(transport.request.encoding, "ISO-8859-1");
    EXPECT_EQ(transport.request.soapAction, "urn:ATMWebSvr#averbaATM");
    EXPECT_TRUE(sent.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(
        sent.contains("12 \xb0"
                      "C &#8212; lote a\xe7\xe3o"))
        << sent.toStdString();
    // Read back by Qt's reader from the declared encoding: the same text, the 49 parameters in
    // their order, unqualified.
    const QString tree = xmlTree(sent);
    EXPECT_TRUE(tree.contains(QStringLiteral("\"Carne bovina resfriada, 12 °C — lote ação\"")))
        << tree.toStdString();
    QStringList names;
    for (const QString& line : tree.split(u'\n')) {
        if (line.startsWith(QStringLiteral("      {}")))
            names << line.mid(8);
    }
    ASSERT_EQ(names.size(), 49);
    EXPECT_EQ(names.mid(0, 4), QStringList({"usuario", "senha", "codatm", "Serie"}));
    EXPECT_EQ(names[33], "ValorContainner");
    EXPECT_EQ(names.last(), "TipoDeViagem");
}

}  // namespace
