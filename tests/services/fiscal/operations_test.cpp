// Every operation of the NF-e and MDF-e contracts, in slot order: its parameters' names, types
// and order and its result as the services publish them; its method info and result element; and
// the parameter info of each parameter by the rules of its kind, with the namespaces and item
// names the services give the parameter types.
#include <gtest/gtest.h>

#include <set>

#include "platform/soap/attribute_text.h"
#include "tests/services/cargo/operation_signature.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

const std::vector<const char*> kNFeOperations = {
    "BuscarNotasFiscaisVinculadas(protocoloCarga: int, protocoloPedido: int, chaveCTe: string, "
    "inicio: int, limite: int): RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2",
    "EnviarStreamImagemCanhoto(imagem: StreamBody): RetornoOfstring2",
    "EnviarImagemCanhotoLeituraOCR(usuario: int, tokenImagem: string): RetornoOfboolean2",
    "EnviarImagemCanhoto(latitude: string, longitude: string, usuario: int, canhoto: int, "
    "tokenImagem: string, dataEntregaNotaCliente: dateTime, chaveNFe: string, numeroNota: int, "
    "serieNota: int, cnpjCpfEmissor: string): RetornoOfboolean2",
    "BuscarCargasAguardandoNotasFiscais(inicio: int, limite: int, codigoTipoOperacao: string): "
    "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2",
    "ConfirmarRecebimentoCargaAguardandoNotasFiscais(protocolo: Protocolos4): RetornoOfboolean2",
    "EnviarArquivoXMLNFe(arquivo: StreamBody): RetornoOfstring2",
    "IntegrarNotasFiscais(protocolo: Protocolos4, TokensXMLNotasFiscais: ArrayOfTokenNF): "
    "RetornoOfboolean2",
    "IntegrarNotasFiscaisComAverbacaoeValePedagio(protocolo: Protocolos4, TokensXMLNotasFiscais: "
    "ArrayOfTokenNF, Averbacao: Averbacao2, ValePedagio: ValePedagio2): RetornoOfboolean2",
    "IntegrarNotaFiscal(tokenXML: TokenNF2): RetornoOfint2",
    "InformarCancelamentoNotaFiscal(protocoloNFe: int): RetornoOfboolean2",
    "IntegrarNotaFiscalPorPedido(Pedido: Pedido2, TokenXMLNotaFiscal: TokenNF2): RetornoOfboolean2",
    "SolicitarNotasFiscais(protocoloCarga: int): RetornoOfboolean2",
    "BuscarCanhotosAvulsos(protocoloIntegracaoCarga: int, inicio: int, limite: int): "
    "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2",
    "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(inicio: int, limite: int): "
    "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2",
    "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(protocoloNFe: int): "
    "RetornoOfboolean2",
    "ExcluirNotaFiscalPorChave(protocolo: Protocolos4, chaveNFe: string): RetornoOfboolean2",
    "ExcluirNotaFiscal(protocolo: Protocolos4, protocoloNotaFiscal: int): RetornoOfboolean2",
    "RemoverNotaFiscal(notaFiscal: NotaFiscal3): RetornoOfboolean2",
    "InformarNotasFiscaisPorNumeroControle(notasFiscais: ArrayOfNotaFiscal, NumeroControle: "
    "string): RetornoOfboolean2",
    "InformarDadosContabeisNotaFiscal(notasFiscais: ArrayOfNotaFiscal): RetornoOfboolean2",
    "IntegrarDadosNotasFiscais(protocolo: Protocolos4, notasFiscais: ArrayOfNotaFiscal): "
    "RetornoOfboolean2",
    "EnviarStreamImagemOcorrencia(imagem: StreamBody): RetornoOfstring2",
    "EnviarDigitalizacaoCanhoto(canhotoIntegracao: Canhoto2): RetornoOfboolean2",
    "EnviarImagemOcorrencia(usuario: int, ocorrencia: int, tokenImagem: string): RetornoOfboolean2",
    "BuscarCanhotosNotasFiscaisDigitalizados(inicio: int, limite: int): "
    "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2",
    "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(protocolo: int): RetornoOfboolean2",
    "BuscarCanhoto(protocolo: int): RetornoOfCanhotoNotaFiscal6G1AQy_Sx2",
    "BuscarCanhotoPorChaveNFe(chaveNFe: string): RetornoOfCanhotoNotaFiscal6G1AQy_Sx2",
    "SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido: int, motivoDoCancelamento: string): "
    "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2",
    "EnvioNFeColeta(numeroOS: string, numeroContainer: string, taraContainer: decimal, "
    "listaLacres: ArrayOfstring, listaChaves: ArrayOfstring): RetornoOfboolean2",
    "BuscarNotasPorNumeroCarga(numerosCarga: ArrayOfstring, dataCriacaoCargaInicial: string, "
    "dataCriacaoCargaFinal: string, codigoIntegracaoFilial: string, destinatario: string, "
    "codigoTipoOperacao: string): RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2",
    "EnviarXMLNotaFiscal(arquivo: StreamBody): RetornoOfstring2",
    "VincularNotaFiscal(protocolo: Protocolos4, listaNotasFiscaisChaves: ArrayOfNotaFiscalChave): "
    "RetornoOfboolean2",
};

const std::vector<const char*> kMDFeOperations = {
    "BuscarMDFes(protocoloIntegracaoCarga: int, tipoDocumentoRetorno: TipoDocumentoRetorno, "
    "inicio: int, limite: int): RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "BuscarMDFesPorCarga(protocoloIntegracaoCarga: int, tipoDocumentoRetorno: "
    "TipoDocumentoRetorno, inicio: int, limite: int): RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "BuscarMDFesPorPeriodo(dataInicial: string, dataFinal: string, tipoDocumentoRetorno: "
    "TipoDocumentoRetorno, inicio: int, limite: int): RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "BuscarMDFePorProtocolo(protocoloMDFe: int, tipoDocumentoRetorno: TipoDocumentoRetorno): "
    "RetornoOfMDFeUBGeyIFJ2",
    "SolicitarEncerramentoMDFePorChaveCTe(chaveCTe: string): RetornoOfboolean2",
    "EnviarArquivoXMLMDFe(arquivo: StreamBody): RetornoOfstring2",
    "ConsultaStatusMDFePorChaveCTe(chaveCTe: string): RetornoOfStatusMDFeCgwIm_SdB2",
    "SolicitarEmissaoMDFe(mdfeManual: MDFeManual2): RetornoOfProtocoloMDFeManualUBGeyIFJ2",
    "BuscarMDFesPorMDFeManual(protocoloIntegracaoMDFeManual: int, tipoDocumentoRetorno: "
    "TipoDocumentoRetorno, inicio: int, limite: int): RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2",
    "EnviarMDFeAquaviario(mdfeAquaviario: MDFeAquaviario2): RetornoOfboolean2",
    "AtualizarSituacaoMDFeAquaviario(chaveMDFe: string, statusMDFe: StatusMDFe, protocolo: string, "
    "dataEvento: dateTime, mensagemRetornoSefaz: string, motivo: string): RetornoOfboolean2",
};

// The value parameters that the services mark nillable; every other one has no parameter info.
const std::set<QString> kNillableValues = {"EnviarImagemCanhoto.dataEntregaNotaCliente"};

TEST(FiscalOperations, EveryOperationHasItsParametersAndResult) {
    const std::vector<const char*>* tables[] = {&kNFeOperations, &kMDFeOperations};
    for (std::size_t k = 0; k < fiscalInterfaces().size(); ++k) {
        const soap::InterfaceInfo& iface = fiscalInterfaces()[k].iface;
        const std::vector<const char*>& operations = *tables[k];
        ASSERT_EQ(iface.operationCount, int(operations.size())) << iface.name;
        for (int slot = 0; slot < iface.operationCount; ++slot)
            EXPECT_EQ(signature(iface.operations[slot]), QLatin1String(operations[slot]))
                << iface.name << " slot " << slot + 1;
    }
}

// The parameter info that the rules of its kind give a parameter; false for none.
bool expectedInfo(const soap::InterfaceInfo& iface, const soap::OperationInfo& op,
                  const soap::ParamDesc& p, QString& text, int& options) {
    switch (p.kind) {
        case soap::Kind::String:
            text.clear();
            options = 4;
            return true;
        case soap::Kind::Record:
        case soap::Kind::Enum:
        case soap::Kind::Array: {
            const char* type = p.kind == soap::Kind::Record ? p.record->name
                               : p.kind == soap::Kind::Enum ? p.enumeration->name
                                                            : p.array->name;
            const ParameterType& t = parameterType(iface, type);
            std::vector<std::pair<QString, QString>> entries = {{"Namespace", dc(t.ns)}};
            if (t.item)
                entries.emplace_back("ArrayItemName", QLatin1String(t.item));
            text = soap::attributeText(entries);
            const bool byteStream =
                p.kind == soap::Kind::Array && p.array->itemKind == soap::Kind::UnsignedByte;
            options = p.kind == soap::Kind::Enum || byteStream ? 0 : 4;
            return true;
        }
        default:
            text.clear();
            options = 4;
            return kNillableValues.count(QStringLiteral("%1.%2").arg(QLatin1String(op.name),
                                                                     QLatin1String(p.name))) > 0;
    }
}

TEST(FiscalOperations, OperationRecordsFollowTheKindsOfTheParameters) {
    struct Case {
        const FiscalInterface& contract;
        int params;
    } cases[] = {{fiscalInterfaces()[0], 82}, {fiscalInterfaces()[1], 28}};
    for (const Case& c : cases) {
        Registries r({&c.contract.contract});
        const soap::InterfaceInfo& iface = c.contract.iface;
        EXPECT_EQ(r.invocations.methodInfoCount(), iface.operationCount);
        EXPECT_EQ(r.invocations.paramInfoCount(), c.params) << iface.name;
        for (int slot = 0; slot < iface.operationCount; ++slot) {
            const soap::OperationInfo& op = iface.operations[slot];
            const QString name = QLatin1String(op.name);
            const soap::MethodEntry* method = r.invocations.methodInfo(iface, name);
            ASSERT_NE(method, nullptr) << op.name;
            EXPECT_EQ(method->internalName, name);
            EXPECT_EQ(method->externalName, QString());
            EXPECT_EQ(method->returnName, QStringLiteral("[ReturnName=\"%1Result\"]").arg(name));
            EXPECT_EQ(method->options, 5) << op.name;
            QStringList order;
            for (int i = 0; i < op.paramCount; ++i) {
                const soap::ParamDesc& p = op.params[i];
                QString text;
                int options = 0;
                const bool expected = expectedInfo(iface, op, p, text, options);
                const soap::ParamEntry* info =
                    r.invocations.paramInfo(iface, name, QLatin1String(p.name));
                ASSERT_EQ(info != nullptr, expected) << op.name << "." << p.name;
                if (!info)
                    continue;
                order << info->internalName;
                EXPECT_EQ(info->externalName, QString());
                EXPECT_EQ(info->namespaceText, text) << op.name << "." << p.name;
                EXPECT_EQ(info->options, options) << op.name << "." << p.name;
            }
            const QString resultName = name + QStringLiteral("Result");
            order << resultName;
            const soap::ParamEntry* result = r.invocations.paramInfo(iface, name, resultName);
            ASSERT_NE(result, nullptr) << op.name;
            EXPECT_EQ(result->namespaceText,
                      QStringLiteral("[Namespace=\"%1\"]").arg(dc("ZEV.WebService")));
            EXPECT_EQ(result->options, 4);
            // Registered in parameter order, the result element last.
            QStringList registered;
            for (const soap::ParamEntry& entry : method->params)
                registered << entry.internalName;
            EXPECT_EQ(registered, order) << op.name;
        }
    }
}

}  // namespace
