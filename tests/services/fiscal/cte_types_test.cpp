// The CT-e contract's types: its own records against the members their types list, its own
// enumerations against their values, the types it shares with the cargo contract against the
// cargo contract's, and every record class written, read back and written again alike.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "platform/soap/document.h"
#include "platform/soap/namespaces.h"
#include "services/cargo/cargo_contract.h"
#include "services/fiscal/cte_contract.h"
#include "tests/services/cargo/contract_checks.h"
#include "tests/services/cargo/xml_tree.h"
#include "tests/services/fiscal/fiscal_contracts.h"

namespace {

using namespace fiscal::cte;

// A namespace as its data-contract name, or its URI for the others.
QString nsName(const QString& uri) {
    // The base is read from the process-wide namespace settings. For example, the base followed by
    // "Dominio.Enumeradores" gives "Dominio.Enumeradores", while a URI that does not start with
    // the base, such as the serialization namespaces, is returned whole.
    const QString& base = soap::namespaceSettings().dataContractBase;
    return uri.startsWith(base) ? uri.mid(base.size()) : uri;
}

QString kindName(soap::Kind kind) {
    // Indexed by the kind's numeric value, so these fourteen names must stay in the order of
    // soap::Kind's enumerators.
    static const char* const names[] = {
        "string",  "int",      "short",   "unsignedByte", "long", "boolean", "double",
        "decimal", "dateTime", "anyType", "xmlDocument",  "enum", "record",  "array"};
    return QLatin1String(names[int(kind)]);
}

// "Name: type options" of a member; records, lists and enumerations as "XmlName@namespace" by
// the registry's entries, a required member marked so, a list member with its item name.
QString member(const soap::ClassInfo& cls, const soap::MemberInfo& m,
               const soap::TRemotableTypeRegistry& types, bool withItemName) {
    // Starts as the kind's name. It is replaced by the registry's XML name and namespace when the
    // member is a record, a list or an enumeration.
    QString type = kindName(m.kind);
    // A record member's type is resolved through whichever registry is passed in. The same member
    // therefore prints the cargo or the CT-e namespace depending on the registry that registered
    // its class.
    const soap::ClassEntry* record = m.record ? types.classEntry(*m.record) : nullptr;
    const soap::InfoEntry* info = m.array         ? types.infoEntry(*m.array)
                                  : m.enumeration ? types.infoEntry(*m.enumeration)
                                                  : nullptr;
    // A record takes precedence over a list or enumeration. If the type has no registry entry, the
    // plain kind name stays.
    if (record)
        type = record->xmlName() + u'@' + nsName(record->uri);
    else if (info)
        type = info->xmlName() + u'@' + nsName(info->uri);
    QString text = QStringLiteral("%1: %2 %3").arg(QLatin1String(m.name), type).arg(m.flags);
    if (m.required)
        text += QStringLiteral(" required");
    // The item name is looked up for every member but appended only when asked for. This keeps the
    // own-record table free of item names while the shared-type comparison includes them.
    if (const soap::PropNameEntry* item = types.externalPropName(cls, QLatin1String(m.name));
        item && withItemName)
        text += u' ' + item->externalName;
    return text;
}

QString members(const soap::ClassInfo& cls, const soap::TRemotableTypeRegistry& types,
                bool withItemNames = false) {
    QStringList out;
    // Members are formatted in the class's declared order, which is the wire order the expected
    // strings list.
    for (int i = 0; i < cls.memberCount; ++i)
        out << member(cls, cls.members[i], types, withItemNames);
    return out.join(QStringLiteral(", "));
}

// One expected record: its member-holding class name, its namespace as nsName gives it, and its
// members as members() formats them without item names.
struct OwnRecord {
    const char* cls;
    const char* ns;
    const char* members;
};

// The records that only the CT-e contract has: member-holding class, namespace and members in
// wire order with their types and options (1 optional, 5 optional and nillable).
const OwnRecord kOwnRecords[] = {
    {"CamposCCe2", "Dominio.ObjetosDeValor.WebService.CTe",
     "CampoCCe: ArrayOfCampoCCe@Dominio.ObjetosDeValor.WebService.CTe 5"},
    {"CampoCCe2", "Dominio.ObjetosDeValor.WebService.CTe",
     "Descricao: string 5, GrupoCampo: string 5, IndicadorRepeticao: boolean 1, "
     "NomeCampo: string 5, NumeroItemAlterado: int 1, QuantidadeCaracteres: int 1, "
     "QuantidadeDecimais: int 1, QuantidadeInteiros: int 1, "
     "TipoCampo: TipoCampoCCe@Dominio.Enumeradores 1, ValorAlterado: string 5"},
    {"CCe2", "Dominio.ObjetosDeValor.WebService.CTe",
     "CampoCCe: ArrayOfCampoCCe@Dominio.ObjetosDeValor.WebService.CTe 5, ChaveCTe: string 5, "
     "CodigoErroSefaz: int 1, CodigoIntegrador: int 1, DataEmissao: dateTime 5, "
     "DataRetornoSefaz: dateTime 5, Log: string 5, MensagemRetornoSefaz: string 5, "
     "NumeroSequencialEvento: int 1, Protocolo: string 5, "
     "Status: StatusCCe@Dominio.Enumeradores 1"},
    {"FaturasCTe2", "Dominio.ObjetosDeValor.WebService.CTe",
     "Banco: string 5, Chave: string 5, DataEmissao: string 5, "
     "DataEmissaoFormatado: string 5, DataVencimento: string 5, "
     "DataVencimentoFormatado: string 5, Desconto: decimal 1, "
     "Empresa: Empresa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, "
     "Faturas: ArrayOfFaturas@Dominio.ObjetosDeValor.WebService.CTe 5, "
     "Favorecido: Pessoa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, Numero: int 1, "
     "NumeroBoleto: string 5, NumeroControle: string 5, NumeroFaturaIndividual: int 1, "
     "PDFBoleto: string 5, PDFCTe: string 5, Protocolo: int 1, ValorIndividual: decimal 1, "
     "ValorTotal: decimal 1, Viagem: Viagem@Dominio.ObjetosDeValor.Embarcador.Carga 5"},
    {"Faturas2", "Dominio.ObjetosDeValor.WebService.CTe",
     "DataEmissaoFatura: dateTime 5, DataEmissaoFaturaFormatado: string 5, "
     "NumeroFaturaAgrupado: int 1, PDFFatura: string 5, "
     "SituacaoFatura: SituacaoFatura@Dominio.ObjetosDeValor.Embarcador.Enumeradores 5, "
     "ValorAgrupado: decimal 1"},
    {"CTeFatura2", "Dominio.ObjetosDeValor.WebService.CTe",
     "Banco: string 5, Chave: string 5, DataEmissao: string 5, DataEmissaoFatura: dateTime 5, "
     "DataEmissaoFaturaFormatado: string 5, DataEmissaoFormatado: string 5, "
     "DataVencimento: string 5, DataVencimentoFormatado: string 5, Desconto: decimal 1, "
     "Empresa: Empresa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, "
     "Favorecido: Pessoa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, Numero: int 1, "
     "NumeroBoleto: string 5, NumeroControle: string 5, NumeroFaturaAgrupado: int 1, "
     "NumeroFaturaIndividual: int 1, PDFBoleto: string 5, PDFCTe: string 5, "
     "PDFFatura: string 5, Protocolo: int 1, "
     "SituacaoFatura: SituacaoFatura@Dominio.ObjetosDeValor.Embarcador.Enumeradores 5, "
     "ValorAgrupado: decimal 1, ValorIndividual: decimal 1, ValorTotal: decimal 1, "
     "Viagem: Viagem@Dominio.ObjetosDeValor.Embarcador.Carga 5"},
    {"Titulo2", "Dominio.ObjetosDeValor.WebService.CTe",
     "CTe: CTe@Dominio.ObjetosDeValor.WebService.CTe 5, DataPagamento: string 5, "
     "DataVencimento: string 5, "
     "StatusPagamento: StatusTitulo@Dominio.ObjetosDeValor.Embarcador.Enumeradores 1, "
     "ValorTitulo: decimal 1"},
    {"CTeComplementar3", "Dominio.ObjetosDeValor.WebService.CTe",
     "CTe: CTe@Dominio.ObjetosDeValor.WebService.CTe 5, "
     "Ocorrencia: Ocorrencia@Dominio.ObjetosDeValor.WebService.Ocorrencia 5, "
     "ProtocoloCTeComplementado: int 1"},
    {"CTeAverbacao2", "Dominio.ObjetosDeValor.WebService.CTe",
     "Chave: string 5, Numero: int 1, NumeroControle: string 5, Protocolo: int 1, "
     "XMLAverbacaoDefinitiva: string 5, XMLAverbacaoProvisoria: string 5"},
    {"RequestAnulacaoGerencial2", "Dominio.ObjetosDeValor.WebService.CTe",
     "ChaveCte: string 5, Motivo: string 5, ProtocoloCarga: int 1"},
    {"RetornoIntegracaoPagamento2", "Dominio.ObjetosDeValor.Embarcador.Escrituracao",
     "MensagemRetorno: string 5, ProcessadoSucesso: boolean 1, ProtolocoIntegracao: int 1"},
    {"SituacaoCTe2", "Dominio.ObjetosDeValor.WebService.CTe",
     "ChaveCTe: string 5, ProtocoloCTe: int 1, "
     "SituacaoDocumento: SituacaoDocumento@Dominio.ObjetosDeValor.Embarcador.Enumeradores 1"},
    {"DadosDoMercante2", "Dominio.ObjetosDeValor.WebService.CTe",
     "ChaveCte: string 5, NumeroCe: string 5, NumeroManifesto: string 5, "
     "NumeroManifestoTransbordo: string 5"},
    {"Ocorrencia2", "Dominio.ObjetosDeValor.WebService.Ocorrencia",
     "CPFResponsavel: string 5, CodigoIntegracao: string 5, Descricao: string 5, "
     "NomeResponsavel: string 5, NumeroCargaEmbarcador: string 5, NumeroOcorrencia: int 1, "
     "Pedidos: ArrayOfPedido@Dominio.ObjetosDeValor.WebService.Ocorrencia 5, "
     "Protocolo: int 1, ProtocoloCarga: int 1"},
    {"Pedido2", "Dominio.ObjetosDeValor.WebService.Ocorrencia",
     "NumeroEmbarcador: string 5, Protocolo: int 1"},
    {"ApoliceSeguro2", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DataUltimoAlerta: dateTime 5, "
     "Empresa: Empresa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, FimVigencia: dateTime 1, "
     "GrupoPessoa: GrupoPessoa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, "
     "InicioVigencia: dateTime 1, NumeroApolice: string 5, NumeroAverbacao: string 5, "
     "Observacao: string 5, Pessoa: Pessoa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, "
     "Responsavel: ResponsavelSeguro@Dominio.ObjetosDeValor.Embarcador.Enumeradores 1, "
     "Seguradora: Seguradora@Dominio.ObjetosDeValor.Embarcador.CTe 5, "
     "SeguradoraAverbacao: SeguradoraAverbacao@Dominio.ObjetosDeValor.Embarcador.Enumeradores 1, "
     "ValorLimiteApolice: decimal 1"},
    {"Seguradora2", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ClienteSeguradora: Pessoa@Dominio.ObjetosDeValor.Embarcador.Pessoas 5, Nome: string 5, "
     "Observacao: string 5"},
    {"DadosAverbacao2", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "Adicional: decimal 1, "
     "ApoliceSeguroAverbacao: ApoliceSeguro@Dominio.ObjetosDeValor.Embarcador.CTe 5, "
     "Averbacao: string 5, CTe: CTe@Dominio.ObjetosDeValor.Embarcador.CTe 5, "
     "ChaveCTe: string 5, ChaveNFe: string 5, CodigoIntegracao: int 1, "
     "CodigoRetorno: string 5, DataRetorno: dateTime 5, Desconto: decimal 1, "
     "Forma: FormaAverbacaoCTE@Dominio.Enumeradores 1, IOF: decimal 1, "
     "MensagemRetorno: string 5, NumeroCarga: string 5, NumeroOS: string 5, "
     "NummeroBooking: string 5, Percentual: decimal 5, Protocolo: string 5, "
     "SeguradoraAverbacao: IntegradoraAverbacao@Dominio.Enumeradores 1, "
     "SituacaoFechamento: "
     "SituacaoAverbacaoFechamento@Dominio.ObjetosDeValor.Embarcador.Enumeradores 1, "
     "Status: StatusAverbacaoCTe@Dominio.Enumeradores 1, "
     "Tipo: TipoAverbacaoCTe@Dominio.Enumeradores 1, tentativasIntegracao: int 1"},
    {"RetornoOfArrayOfDadosAverbacao_S2VakUsz2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: ArrayOfDadosAverbacao@Dominio.ObjetosDeValor.Embarcador.CTe 5, Status: boolean 1"},
    {"TokenCte2", "Dominio.ObjetosDeValor.Embarcador.CTe", "Token: string 5"},
    {"DadosCTes2", "Dominio.ObjetosDeValor.WebService.CTe",
     "ListaCte: ArrayOfCTe@Dominio.ObjetosDeValor.Embarcador.CTe 5, ProtocoloDaCarga: int 1"},
    {"RetornoOfCTepIzbOyUQ2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: CTe@Dominio.ObjetosDeValor.WebService.CTe 5, Status: boolean 1"},
    {"RetornoOfCTe_S2VakUsz2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: CTe@Dominio.ObjetosDeValor.Embarcador.CTe 5, Status: boolean 1"},
    {"RetornoOfDocumentosCTepIzbOyUQ2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: DocumentosCTe@Dominio.ObjetosDeValor.WebService.CTe 5, Status: boolean 1"},
    {"RetornoOfFaturasCTepIzbOyUQ2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: FaturasCTe@Dominio.ObjetosDeValor.WebService.CTe 5, Status: boolean 1"},
    {"RetornoOfArrayOfSituacaoCTepIzbOyUQ2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: ArrayOfSituacaoCTe@Dominio.ObjetosDeValor.WebService.CTe 5, Status: boolean 1"},
    {"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: PaginacaoOfCTepIzbOyUQ@ZEV.WebService 5, Status: boolean 1"},
    {"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: PaginacaoOfCTeComplementarpIzbOyUQ@ZEV.WebService 5, Status: boolean 1"},
    {"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: PaginacaoOfCTeAverbacaopIzbOyUQ@ZEV.WebService 5, Status: boolean 1"},
    {"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: PaginacaoOfCTeFaturapIzbOyUQ@ZEV.WebService 5, Status: boolean 1"},
    {"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2", "ZEV.WebService",
     "CodigoMensagem: int 1, DataRetorno: string 5, Mensagem: string 5, "
     "Objeto: PaginacaoOfTitulopIzbOyUQ@ZEV.WebService 5, Status: boolean 1"},
    {"PaginacaoOfCTepIzbOyUQ2", "ZEV.WebService",
     "Itens: ArrayOfCTe@Dominio.ObjetosDeValor.WebService.CTe 5, NumeroTotalDeRegistro: int 1"},
    {"PaginacaoOfCTeComplementarpIzbOyUQ2", "ZEV.WebService",
     "Itens: ArrayOfCTeComplementar@Dominio.ObjetosDeValor.WebService.CTe 5, "
     "NumeroTotalDeRegistro: int 1"},
    {"PaginacaoOfCTeAverbacaopIzbOyUQ2", "ZEV.WebService",
     "Itens: ArrayOfCTeAverbacao@Dominio.ObjetosDeValor.WebService.CTe 5, "
     "NumeroTotalDeRegistro: int 1"},
    {"PaginacaoOfCTeFaturapIzbOyUQ2", "ZEV.WebService",
     "Itens: ArrayOfCTeFatura@Dominio.ObjetosDeValor.WebService.CTe 5, "
     "NumeroTotalDeRegistro: int 1"},
    {"PaginacaoOfTitulopIzbOyUQ2", "ZEV.WebService",
     "Itens: ArrayOfTitulo@Dominio.ObjetosDeValor.WebService.CTe 5, "
     "NumeroTotalDeRegistro: int 1"},
};

TEST(CTeTypes, OwnRecordsHaveTheMembersOfTheirTypes) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    // Maps each of the contract's class names to its class info, so each table row can be found by
    // name.
    std::map<QString, const soap::ClassInfo*> byName;
    for (const soap::ClassInfo& cls : classInfos())
        byName[QLatin1String(cls.name)] = &cls;
    for (const OwnRecord& own : kOwnRecords) {
        // operator[] yields null for a name the contract lacks, and the ASSERT below reports the
        // missing row by name.
        const soap::ClassInfo* cls = byName[QLatin1String(own.cls)];
        ASSERT_NE(cls, nullptr) << own.cls;
        // Each listed class must be member-holding, that is, have no parent.
        EXPECT_EQ(cls->parent, nullptr) << own.cls;
        const soap::ClassEntry* entry = r.types.classEntry(*cls);
        ASSERT_NE(entry, nullptr) << own.cls;
        // The namespace comes from the combined registries' entry, so a type registered under a
        // cargo namespace would show up here.
        EXPECT_EQ(nsName(entry->uri), QLatin1String(own.ns)) << own.cls;
        // Formatted without item names, matching the table.
        EXPECT_EQ(members(*cls, r.types), QLatin1String(own.members)) << own.cls;
    }
    // 36 rows: the records of the CT-e contract that the cargo contract does not have, as the
    // lookup test counts them.
    EXPECT_EQ(std::size(kOwnRecords), 36u);
}

// One expected enumeration: its name, its namespace as nsName gives it, and its values as values()
// joins them.
struct OwnEnumeration {
    const char* name;
    const char* ns;
    const char* values;
};

// Values are listed in declaration order and separated by single spaces.
const OwnEnumeration kOwnEnumerations[] = {
    {"TipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "Nenhum PDF XML Todos"},
    {"IntegradoraAverbacao", "Dominio.Enumeradores",
     "NaoDefinido ATM Quorum PortoSeguro ELT Senig"},
    {"SeguradoraAverbacao", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "NaoDefinido ATM Bradesco PortoSeguro ELT Senig"},
    {"SituacaoAverbacaoFechamento", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "Todas EmAberto EmFechamento Finalizada"},
    {"ResponsavelSeguro", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "Transportador Embarcador"},
    {"TipoCampoCCe", "Dominio.Enumeradores", "Texto Inteiro Decimal Selecao Data"},
    {"StatusCCe", "Dominio.Enumeradores", "EmDigitacao Pendente Enviado Autorizado Rejeicao"},
    {"SituacaoFatura", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "EmAntamento Fechado Cancelado Liquidado EmFechamento EmCancelamento SemRegraAprovacao "
     "AguardandoAprovacao AprovacaoRejeitada"},
    {"StatusTitulo", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "Todos EmAberto Atrazada Quitada Cancelado EmNegociacao Bloqueado"},
    {"SituacaoDocumento", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "NaoLocalizado Aprovado Rejeitado Inconsistente"},
};

// Decodes each value as UTF-8 and joins them with single spaces in table order. An enumeration
// with no values gives an empty string.
QString values(const soap::EnumInfo& e) {
    QStringList out;
    for (int i = 0; i < e.count; ++i)
        out << QString::fromUtf8(e.values[i]);
    return out.join(u' ');
}

TEST(CTeTypes, OwnEnumerationsHaveTheirValuesInDeclarationOrder) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    const soap::ContractInfo& contract = contractInfo();
    for (const OwnEnumeration& own : kOwnEnumerations) {
        const soap::EnumInfo* found = nullptr;
        // Scans all registrations without stopping, so if two enumerations carried the same name,
        // the later one would be checked.
        for (int i = 0; i < contract.typeCount; ++i) {
            const soap::EnumInfo* e = contract.types[i].enumeration;
            if (e && QLatin1String(e->name) == QLatin1String(own.name))
                found = e;
        }
        ASSERT_NE(found, nullptr) << own.name;
        // The namespace comes from the registry entry, while the values come from the contract's
        // own table.
        EXPECT_EQ(nsName(r.types.infoEntry(*found)->uri), QLatin1String(own.ns)) << own.name;
        EXPECT_EQ(values(*found), QLatin1String(own.values)) << own.name;
    }
    EXPECT_EQ(int(TipoDocumentoRetorno::Nenhum), 0);
    EXPECT_EQ(int(TipoDocumentoRetorno::Todos), 3);
}

// A list or enumeration as its registry entry and content describe it.
QString info(const soap::TypeRegistration& t, const soap::TRemotableTypeRegistry& types) {
    // An enumeration is described by its values alone.
    if (t.enumeration)
        return values(*t.enumeration);
    // Anything that is not an enumeration is taken as a list. Its item is described by the first
    // it has of record, enumeration or simple kind.
    const soap::ArrayInfo& a = *t.array;
    const soap::ClassEntry* item = a.itemRecord ? types.classEntry(*a.itemRecord) : nullptr;
    const soap::InfoEntry* itemEnum = a.itemEnum ? types.infoEntry(*a.itemEnum) : nullptr;
    // A record item gives "of XmlName@namespace", an enumeration item "of XmlName" without
    // namespace, and a simple item a form such as "of int".
    return QStringLiteral("of %1").arg(item       ? item->xmlName() + u'@' + nsName(item->uri)
                                       : itemEnum ? itemEnum->xmlName()
                                                  : kindName(a.itemKind));
}

// The registrations of a contract's classes, lists and enumerations by namespace and XML name.
std::map<std::pair<QString, QString>, const soap::TypeRegistration*> byXmlName(
    const soap::ContractInfo& contract, const soap::TRemotableTypeRegistry& types) {
    // Keys are the registry's namespace URI and XML name. List and enumeration keys get " (info)"
    // appended so they cannot collide with a class of the same name.
    std::map<std::pair<QString, QString>, const soap::TypeRegistration*> out;
    for (int i = 0; i < contract.typeCount; ++i) {
        const soap::TypeRegistration& t = contract.types[i];
        // Element classes are skipped, so each record is keyed once by its member-holding class.
        // Item-name registrations fall into neither branch.
        if (t.step == soap::TypeRegistration::Class && !t.cls->parent) {
            const soap::ClassEntry* e = types.classEntry(*t.cls);
            // A later registration with the same key replaces the earlier one.
            out[{e->uri, e->xmlName()}] = &t;
        } else if (t.step == soap::TypeRegistration::Array ||
                   t.step == soap::TypeRegistration::Enumeration) {
            const soap::InfoEntry* e =
                t.array ? types.infoEntry(*t.array) : types.infoEntry(*t.enumeration);
            out[{e->uri, e->xmlName() + QStringLiteral(" (info)")}] = &t;
        }
    }
    return out;
}

// Every type the CT-e contract has under a namespace and XML name of the cargo contract has the
// cargo type's members, types, options and item names, values or items.
TEST(CTeTypes, SharedTypesAreTheCargoContractsMemberForMember) {
    // Each contract gets its own type registry, so each side's entries carry that contract's own
    // namespaces and XML names, and the two can be matched by key.
    soap::TInvokableClassRegistry invocations;
    soap::TRemotableTypeRegistry cteTypes, cargoTypes;
    soap::registerContract(contractInfo(), invocations, cteTypes);
    soap::registerContract(cargo::contractInfo(), invocations, cargoTypes);
    const auto cargoTypesByName = byXmlName(cargo::contractInfo(), cargoTypes);
    int records = 0, lists = 0, enumerations = 0;
    // Only keys the cargo contract also has are compared; the CT-e contract's own types are
    // skipped by the continue below.
    for (const auto& [name, t] : byXmlName(contractInfo(), cteTypes)) {
        auto cargoType = cargoTypesByName.find(name);
        if (cargoType == cargoTypesByName.end())
            continue;
        const soap::TypeRegistration& c = *cargoType->second;
        // The same key must be the same kind of registration. The ASSERT stops the test before a
        // class could be compared with a list.
        ASSERT_EQ(t->step, c.step) << name.second.toStdString();
        if (t->step == soap::TypeRegistration::Class) {
            // Item names are included, so a shared list member must also carry the same item name
            // on both sides.
            EXPECT_EQ(members(*t->cls, cteTypes, true), members(*c.cls, cargoTypes, true))
                << name.second.toStdString();
            ++records;
        } else {
            // Lists compare their item description and enumerations their values, each resolved in
            // its own contract's registry.
            EXPECT_EQ(info(*t, cteTypes), info(c, cargoTypes)) << name.second.toStdString();
            // The increment goes to lists when the registration has an array, otherwise to
            // enumerations.
            ++(t->array ? lists : enumerations);
        }
    }
    // The 83 records match the shared count of the lookup test. 62 enumerations minus 52 shared
    // leave the 10 own ones listed above, and 49 lists minus 38 shared leave 11 own lists.
    EXPECT_EQ(records, 83);
    EXPECT_EQ(lists, 38);
    EXPECT_EQ(enumerations, 52);
}

TEST(CTeTypes, EveryRecordClassWritesReadsAndWritesAgainAlike) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    // 238 classes: the 119 member-holding classes and their 119 element classes.
    EXPECT_EQ(classInfos().size(), 238u);
    // Round trips run on the combined registries, so shared types resolve as they do when both
    // contracts are loaded.
    expectRoundTrips(classInfos(), r.types);
}

// Only assigned members are written; a record member assigned null is present and written nil.
TEST(CTeTypes, OnlyAssignedMembersAreWritten) {
    Registries r{&cargo::contractInfo(), &contractInfo()};
    // DadosAverbacao2 is written under its XML name DadosAverbacao in this namespace.
    const QString ns = dc("Dominio.ObjetosDeValor.Embarcador.CTe");
    DadosAverbacao2 dados;
    // With nothing assigned, only the root element is written.
    EXPECT_EQ(xmlTree(soap::writeDocument(dados, r.types)),
              QStringLiteral("{%1}DadosAverbacao\n").arg(ns));
    // Assigning an empty string still marks the member as assigned, so it is written as an empty
    // element. The unassigned CTe member stays absent.
    dados.SetChaveCTe(QString());
    EXPECT_TRUE(dados.HasChaveCTe());
    EXPECT_FALSE(dados.HasCTe());
    EXPECT_EQ(xmlTree(soap::writeDocument(dados, r.types)),
              QStringLiteral("{%1}DadosAverbacao\n  {%1}ChaveCTe\n").arg(ns));

    ApoliceSeguro2 apolice;
    // Assigning null to a record member marks it assigned. It is then written with the xsi nil
    // attribute rather than left out.
    apolice.SetSeguradora(nullptr);
    EXPECT_TRUE(apolice.HasSeguradora());
    EXPECT_EQ(
        xmlTree(soap::writeDocument(apolice, r.types)),
        QStringLiteral("{%1}ApoliceSeguro\n  {%1}Seguradora {%2}nil=true\n").arg(ns, soap::kXsiNs));
}

}  // namespace
