// Every operation of the partner and data server contracts, in slot order, with its parameters'
// names, kinds and directions and its result, as the interfaces' descriptors give them, against
// the operations as the partners' services publish them.
#include <gtest/gtest.h>

#include <QStringList>

#include "services/partners/cargo_insurance_contract.h"
#include "services/partners/data_server_cep_contract.h"
#include "services/partners/data_server_mde_contract.h"
#include "services/partners/freight_payment_card_contract.h"
#include "services/partners/invoice_data_contract.h"
#include "services/partners/meat_traceability_contract.h"
#include "services/partners/route_planning_contract.h"
#include "services/partners/trip_monitoring_contract.h"
#include "services/partners/vehicle_tracking_contract.h"
#include "tests/services/cargo/operation_signature.h"

namespace {

using namespace partners;

struct InterfaceCase {
    const soap::InterfaceInfo& iface;
    std::vector<const char*> operations;
};

const std::vector<const char*> kDataProvider = {
    "AS_ApplyUpdates(ProviderName: string, Delta: anyType, MaxErrors: int, OwnerData: inout "
    "anyType, ErrorCount: out int): anyType",
    "AS_GetRecords(ProviderName: string, Count: int, Options: int, CommandText: string, Params: "
    "inout anyType, OwnerData: inout anyType, RecsOut: out int): anyType",
    "AS_DataRequest(ProviderName: string, Data: anyType): anyType",
    "AS_GetProviderNames(): anyType",
    "AS_GetParams(ProviderName: string, OwnerData: inout anyType): anyType",
    "AS_RowRequest(ProviderName: string, Row: anyType, RequestType: int, OwnerData: inout "
    "anyType): anyType",
    "AS_Execute(ProviderName: string, CommandText: string, Params: inout anyType, OwnerData: inout "
    "anyType)",
};

// The vehicle-tracking partner's HTTP GET and POST ports: the same operations, every parameter
// text.
const std::vector<const char*> kHttpPort = {
    "sgrCancelaProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: "
    "string, cdProgramacao: string, cdMotivoCancelaProg: string, dsDetalhamentoCancela: "
    "string, dsEmail: string): sgrCancelaProgramacaoResult",
    "sgrRetornaReservasCliente(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: "
    "string, dtInicial: string, dtFinal: string): sgrRetornaReservasClienteResult",
    "Autenticar(Login: string, Senha: string): Retorno",
    "GravarLog(Login: string, Senha: string, Texto: string, Arquivo: string)",
    "RetornarViagemDevolucao(Login: string, Senha: string, CNPJEmissor: string, "
    "viagemFechadas: string, viagensCanceladas: string, periodoHoras: string): "
    "ArrayOfRetornoDevolucao",
    "CancelarViagem(Login: string, Senha: string, IdViagem: string, Identificador: string, "
    "Cnpj: string, Anomalia: string): Retorno",
    "RetornarAnomalias(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: "
    "string, viagensCanceladas: string, periodoHoras: string): ArrayOfAnomalia",
    "RetornarNFsEntregues(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: "
    "string, periodoHoras: string): ArrayOfNotaEntregue",
    "RetornarStatusVeiculo(Login: string, Senha: string, Placa: string): StatusVeiculo",
    "ConsultarPlacaDisponivel(Login: string, Senha: string, Placa: string): StatusVeiculo",
    "CancelarViagemPlanejada(Login: string, Senha: string, IdViagem: string, Identificador: "
    "string, Anomalia: string): Retorno",
};

std::vector<const char*> withDataProvider(std::vector<const char*> own) {
    std::vector<const char*> all = kDataProvider;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

const InterfaceCase kInterfaces[] = {
    {cep::ISDMCep::info(),
     withDataProvider({
         "ConsultaCep(pHashAut: string, cep: string, pInfo: string): CepStructArray",
         "ConsultaEndereco(pHashAut: string, endereco: string, bairro: string, nome_munic: string, "
         "uf: string, limit: int, pInfo: string): CepStructArray",
     })},
    {mde::ISDM::info(),
     withDataProvider({
         "XmlArmazenado(grupo: string, chave: string): unsignedByte",
         "ConsultaNotasDestinadas(grupo: string, cnpj: string, datainicial: string, datafinal: "
         "string, limit: int, customwhere: string): NFeStructArray",
     })},
    {ravex::SiviraFullWebServiceSoap::info(),
     {
         "sgrImportarProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: "
         "int, programacao: programacao): sgrAdicionarProgramacaoResult",
         "sgrAdicionarProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: "
         "int, programacao: programacao): sgrAdicionarProgramacaoResult",
         "sgrCancelaProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, "
         "cdProgramacao: string, cdMotivoCancelaProg: string, dsDetalhamentoCancela: string, "
         "dsEmail: string): sgrCancelaProgramacaoResult2",
         "sgrEditarProgramacao(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: int, "
         "programacao: programacao): sgrEditarProgramacaoResult",
         "sgrRetornaReservasCliente(Login: string, Senha: string, CNPJUnidade: string, IdUnidade: "
         "int, dtInicial: dateTime, dtFinal: dateTime): sgrRetornaReservasClienteResult2",
         "Autenticar(Login: string, Senha: string): Retorno2",
         "ImportarViagem(Login: string, Senha: string, Viagem: Viagem): Retorno2",
         "ImportarVendedor(Login: string, Senha: string, Vendedor: Pessoa): Retorno2",
         "ImportarGerente(Login: string, Senha: string, Gerente: Pessoa): Retorno2",
         "ImportarSupervisor(Login: string, Senha: string, Supervisor: Pessoa): Retorno2",
         "ImportarPromotor(Login: string, Senha: string, Promotor: Pessoa): Retorno2",
         "ImportarMotorista(Login: string, Senha: string, Motorista: Motorista): Retorno2",
         "GravarLog(Login: string, Senha: string, Texto: string, Arquivo: string)",
         "ImportarCliente(Login: string, Senha: string, Cliente: Cliente): Retorno2",
         "ImportarTransportadora(Login: string, Senha: string, Transportadora: Transportadora): "
         "Retorno2",
         "ImportarProduto(Login: string, Senha: string, Produto: Produto): Retorno2",
         "RetornarViagemDevolucao(Login: string, Senha: string, CNPJEmissor: string, "
         "viagemFechadas: boolean, viagensCanceladas: boolean, periodoHoras: int): "
         "ArrayOfRetornoDevolucao2",
         "CancelarViagem(Login: string, Senha: string, IdViagem: int, Identificador: string, Cnpj: "
         "string, Anomalia: string): Retorno2",
         "ConsultaIndicadores(Login: string, Senha: string, IdUnidade: int, TipoRetorno: string, "
         "CNPJTransportadora: string, InicioPeriodo: dateTime, FimPeriodo: dateTime): "
         "ArrayOfIndicadores",
         "ImportarRoteiroViagem(Login: string, Senha: string, Roteiro: RoteiroViagem): Retorno2",
         "RetornarAnomalias(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: "
         "boolean, viagensCanceladas: boolean, periodoHoras: int): ArrayOfAnomalia2",
         "RetornarNFsEntregues(Login: string, Senha: string, CNPJEmissor: string, viagemFechadas: "
         "boolean, periodoHoras: int): ArrayOfNotaEntregue2",
         "RetornarStatusVeiculo(Login: string, Senha: string, Placa: string): StatusVeiculo2",
         "ConsultarPlacaDisponivel(Login: string, Senha: string, Placa: string): StatusVeiculo2",
         "ImportarViagemFaturada(Login: string, Senha: string, Viagem: Viagem): Retorno2",
         "ImportarViagemPlanejada(Login: string, Senha: string, ViagemPlanejada: ViagemPlanejada): "
         "Retorno2",
         "CancelarViagemPlanejada(Login: string, Senha: string, IdViagem: int, Identificador: "
         "string, Anomalia: string): Retorno2",
     }},
    {ravex::SiviraFullWebServiceHttpGet::info(), kHttpPort},
    {ravex::SiviraFullWebServiceHttpPost::info(), kHttpPort},
    {apisul::ISMP::info(),
     {
         "InsereSMP(token: int, smp: SMPModeloIntegracao2): RetornoInsereSMP2",
         "BuscaSMP(token: int, buscaSMPModeloIntegracao: BuscaSMPModeloIntegracao2): "
         "RetornoBuscaSMP2",
         "BuscaListaSMP(token: int): RetornoBuscaListaSMP2",
         "CancelaSMP(token: int, cancelaSMPModeloIntegracao: CancelaSMPModeloIntegracao2): "
         "RetornoCancelaSMP2",
         "InserePontoSMP(token: int, listPontoSMP: ArrayOfSMPPontoModeloIntegracao, idSMP: long): "
         "RetornoInserePontoSMP2",
         "FinalizaSMP(token: int, finalizaSMPModeloIntegracao: FinalizaSMPModeloIntegracao2): "
         "RetornoFinalizaSMP2",
         "BuscaTiposCarga(token: int, buscaTiposCargaModeloIntegracao: "
         "BuscaTiposCargaModeloIntegracao2): RetornoBuscaTiposCarga2",
         "BuscaTipoCarga(token: int, buscaTipoCargaModeloIntegracao: "
         "BuscaTipoCargaModeloIntegracao2): RetornoBuscaTipoCarga2",
         "BuscaSMPPlanoViagem(token: int, buscaSMPPlanoViagem: "
         "BuscaSMPPlanoViagemModeloIntegracao2): RetornoBuscaSMPPlanoViagem2",
         "AtualizaPreSMPCarregamento(token: int, preSMPModeloIntegracao: "
         "PreSMPCarregamentoModeloIntegracao2): RetornoAtualizaPreSMPCarregamento2",
         "ReprogramaSMP(token: int, reprogramacaoModeloIntegracao: "
         "ReprogramaSMPModeloIntegracao2): RetornoReprogramaSMP2",
         "InserePreSMP(token: int, preSMP: PreSMPModeloIntegracao2): RetornoInserePreSMP2",
     }},
    {pamcard::WSTransacional::info(),
     {
         "execute(arg0: requestTO): responseTO",
     }},
    {safetrace::LeitorCarnesWS::info(),
     {
         "xml(xml: string, codigoEmpresa: string, senha: string): string",
     }},
    {visilog::VisiLog_Rotas_PRO_WSSoap::info(),
     {
         "getRotas(SeacAut: string, Lote: string, status: string, codRota: string, date: string): "
         "string",
         "deletePedidosLote(SeacAut: string, Lote: string, Justificativa: string): string",
         "getRotasPer(SeacAut: string, Lote: string, status: string, codRota: string, dateI: "
         "string, dateF: string): string",
     }},
    {invoicecare::InvoiceCareServicesSoap::info(),
     {
         "ObterDadosNFe(userName: string, Password: string, chaveNFe: string): string",
         "ObterListagemNFe(userName: string, Password: string, tipoNfe: int, PeriodoMesAno: "
         "string): string",
     }},
    {atm::ATMWebSvrPortType::info(),
     {
         "averbaCTe(usuario: string, senha: string, codatm: string, xmlCTe: string): string",
         "averbaCTe20(usuario: string, senha: string, codatm: string, xmlCTe: string): string",
         "averbaNFe(usuario: string, senha: string, codatm: string, xmlNFe: string): string",
         "averbaNFe20(usuario: string, senha: string, codatm: string, xmlNFe: string): string",
         "averbaATM(usuario: string, senha: string, codatm: string, Serie: string, Numero: string, "
         "UFOrigem: string, UFDestino: string, Urbano: string, TipoMercadoria: string, "
         "ValorMercadoria: string, Placa: string, CodigoLiberacao: string, CPFMotorista: string, "
         "CNPJEmissor: string, OCD: string, IC: string, RI: string, TranspProprio: string, "
         "DataEmissao: string, TipoDocto: string, TipoTransporte: string, TipoMovimento: string, "
         "TaxaRCFDC: string, PercursoComplementar: string, PercursoComplementarTransporte: string, "
         "PercursoComplementarUFOrigem: string, PercursoComplementarUFDestino: string, "
         "RGMotorista: string, Ramo: string, Filial: string, Rastreado: string, Escolta: string, "
         "Observacoes: string, ValorContainner: string, ValorAcessorios: string, MeiosProprios: "
         "string, DataEmbarque: string, ValorFrete: string, ValorDespesas: string, ValorImpostos: "
         "string, ValorLucrosEsperados: string, ValorAvarias: string, CodigoDaMercadoria: string, "
         "HoraEmbarque: string, CEPOrigem: string, CEPDestino: string, CNPJDDR: string, "
         "MercadoriaNova: string, TipoDeViagem: string): string",
         "listaErros(usuario: string, senha: string, codatm: string): string",
         "AddBackMail(usuario: string, senha: string, codatm: string, aplicacao: string, assunto: "
         "string, remetentes: string, destinatarios: string, corpo: string, chave: string, "
         "chaveresp: string): string",
     }},
};

TEST(PartnerOperations, EveryOperationHasItsParametersAndResult) {
    for (const InterfaceCase& c : kInterfaces) {
        ASSERT_EQ(c.iface.operationCount, int(c.operations.size())) << c.iface.name;
        for (int slot = 0; slot < c.iface.operationCount; ++slot)
            EXPECT_EQ(signature(c.iface.operations[slot]), QLatin1String(c.operations[slot]))
                << c.iface.name << " slot " << slot;
    }
}

TEST(PartnerOperations, InterfacesHaveTheirIdentifiers) {
    struct Case {
        const soap::InterfaceInfo& iface;
        const char* guid;
    } cases[] = {
        {apisul::ISMP::info(), "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"},
        {ravex::SiviraFullWebServiceSoap::info(), "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}"},
        {ravex::SiviraFullWebServiceHttpGet::info(), "{B967EE7D-5068-8102-A688-E873E4CF59D9}"},
        {ravex::SiviraFullWebServiceHttpPost::info(), "{6C49A10C-1583-6431-6EDC-3E776CC236E0}"},
        {mde::ISDM::info(), "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}"},
        {cep::ISDMCep::info(), "{FBC15975-7967-BAC4-3087-4AD43087F34B}"},
        {pamcard::WSTransacional::info(), "{A6A849BF-5D18-B19D-674A-39B261FB9539}"},
        {safetrace::LeitorCarnesWS::info(), "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}"},
        {visilog::VisiLog_Rotas_PRO_WSSoap::info(), "{9077118E-58D1-808B-0617-66BCB229FBDB}"},
        {invoicecare::InvoiceCareServicesSoap::info(), "{FD8528D2-28B5-6B58-DB7B-2B480F856475}"},
        {atm::ATMWebSvrPortType::info(), "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.iface.guid, c.guid) << c.iface.name;
}

}  // namespace
