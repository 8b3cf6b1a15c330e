// The bank slip API field mapping lists, built from the tables below at load and freed at unload.
#include "services/partners/u_de_dados_para_json.h"

#include <span>

#include "services/contract_unit.h"

namespace partners {
namespace {

// A mapped field: the key and dataset column (one text), the API field and the JSON type.
struct MappedField {
    const char16_t* column;
    const char16_t* apiField;
    TJSONTipoCampo type;
};

// A field listed by its API name, with its JSON type only.
struct ListedField {
    const char16_t* apiField;
    TJSONTipoCampo type;
};

// Title, beneficiary account and payer columns of a bank slip; "" where no column is assigned.
const MappedField kBoleto[] = {
    {u"LOCAL_PAGAMENTO", u"TituloLocalPagamento", tpString},
    {u"CONTA_CORRENTE_DEFAULT", u"CedenteContaNumero", tpString},
    {u"DIGITO_CONTA_CORRENTE_DEFAULT", u"CedenteContaNumeroDV", tpString},
    {u"ID_ESPECIE_COBRANCA", u"CedenteConvenioNumero", tpString},
    {u"CODIGO_BANCO", u"CedenteContaCodigoBanco", tpString},
    {u"CNPJ_CLIENTE", u"SacadoCPFCNPJ", tpString},
    {u"EMAIL_FINANCEIRO", u"SacadoEmail", tpString},
    {u"ENDERECO_NUMERO_PLUGBOLETO", u"SacadoEnderecoNumero", tpString},
    {u"BAIRRO", u"SacadoEnderecoBairro", tpString},
    {u"CEP", u"SacadoEnderecoCep", tpString},
    {u"CIDADE", u"SacadoEnderecoCidade", tpString},
    {u"COMPLEMENTO_CEDENTE", u"SacadoEnderecoComplemento", tpString},
    {u"ENDERECO", u"SacadoEnderecoLogradouro", tpString},
    {u"SacadoEnderecoPais", u"SacadoEnderecoPais", tpString},
    {u"UF", u"SacadoEnderecoUf", tpString},
    {u"NOME_CLIENTE", u"SacadoNome", tpString},
    {u"SacadoTelefone", u"SacadoTelefone", tpString},
    {u"SacadoCelular", u"SacadoCelular", tpString},
    {u"DATA_EMISSAO", u"TituloDataEmissao", tpString},
    {u"DATA_VENCIMENTO", u"TituloDataVencimento", tpString},
    {u"NUMERO_TITULO_BANCO", u"TituloNossoNumero", tpString},
    {u"NUMERO_TITULO", u"TituloNumeroDocumento", tpString},
    {u"VALOR", u"TituloValor", tpMoney},
    {u"ACEITE_COBRANCA", u"TituloAceite", tpString},
    {u"TituloDocEspecie", u"TituloDocEspecie", tpString},
    {u"", u"TituloCodDesconto", tpString},
    {u"DATA_DESCONTO", u"TituloDataDesconto", tpString},
    {u"DESCONTO", u"TituloValorDescontoTaxa", tpString},
    {u"", u"TituloCodDesconto2", tpString},
    {u"", u"TituloDataDesconto2", tpString},
    {u"", u"TituloValorDescontoTaxa2", tpString},
    {u"", u"TituloCodigoJuros", tpString},
    {u"", u"TituloDataJuros", tpString},
    {u"", u"TituloValorJuros", tpString},
    {u"TituloCodigoMulta", u"TituloCodigoMulta", tpString},
    {u"TituloDataMulta", u"TituloDataMulta", tpString},
    {u"MULTA", u"TituloValorMultaTaxa", tpString},
    {u"TituloCodProtesto", u"TituloCodProtesto", tpString},
    {u"DIAS_PROTESTO", u"TituloPrazoProtesto", tpString},
    {u"", u"TituloCodBaixaDevolucao", tpString},
    {u"", u"TituloPrazoBaixa", tpString},
    {u"", u"TituloSacadorAvalista", tpString},
    {u"", u"TituloSacadorAvalistaEndereco", tpString},
    {u"", u"TituloSacadorAvalistaCidade", tpString},
    {u"", u"TituloSacadorAvalistaCEP", tpString},
    {u"", u"TituloSacadorAvalistaUF", tpString},
    {u"", u"TituloInscricaoSacadorAvalista", tpString},
    {u"", u"TituloEmissaoBoleto", tpString},
    {u"", u"TituloCategoria", tpString},
    {u"", u"TituloPostagemBoleto", tpString},
    {u"", u"TituloCodEmissaoBloqueto", tpString},
    {u"", u"TituloOutrosAcrescimos", tpString},
    {u"", u"TituloInformacoesAdicionais", tpString},
    {u"", u"TituloInstrucoes", tpString},
    {u"", u"TituloParcela", tpString},
    {u"", u"TituloVariacaoCarteira", tpString},
    {u"", u"TituloCodigoReferencia", tpString},
    {u"", u"TituloTipoCobranca", tpString},
};

const MappedField kImpressao[] = {
    {u"TIPO_IMPRESSAO_PLUGBOLETO", u"TipoImpressao", tpInteger},
};

// The beneficiary's fields.
const ListedField kCedente[] = {
    {u"CedenteRazaoSocial", tpString},
    {u"CedenteNomeFantasia", tpString},
    {u"CedenteCPFCNPJ", tpString},
    {u"CedenteEnderecoLogradouro", tpString},
    {u"CedenteEnderecoNumero", tpString},
    {u"CedenteEnderecoComplemento", tpString},
    {u"CedenteEnderecoBairro", tpString},
    {u"CedenteEnderecoCEP", tpString},
    {u"CedenteEnderecoCidadeIBGE", tpString},
    {u"CedenteTelefone", tpString},
    {u"CedenteEmail", tpString},
};

// The bank account's fields.
const ListedField kConta[] = {
    {u"ContaCodigoBanco", tpString},        {u"ContaAgencia", tpString},
    {u"ContaAgenciaDV", tpString},          {u"ContaNumero", tpString},
    {u"ContaNumeroDV", tpString},           {u"ContaTipo", tpString},
    {u"ContaCodigoBeneficiario", tpString}, {u"ContaCodigoEmpresa", tpString},
    {u"ContaValidacaoAtiva", tpBoolean},    {u"ContaImpressaoAtualizada", tpBoolean},
};

// The billing agreement's fields ("ConvenioDensidaDeRemessa" is the API's own spelling).
const ListedField kConvenio[] = {
    {u"ConvenioNumero", tpString},
    {u"ConvenioDescricao", tpString},
    {u"ConvenioCarteira", tpString},
    {u"ConvenioEspecie", tpString},
    {u"ConvenioPadraoCNAB", tpString},
    {u"ConvenioReiniciarDiariamente", tpBoolean},
    {u"ConvenioNumeroRemessa", tpString},
    {u"ConvenioUtilizaVan", tpBoolean},
    {u"Conta", tpInteger},
    {u"ConvenioDensidaDeRemessa", tpInteger},
    {u"ConvenioApiId", tpString},
    {u"ConvenioApiKey", tpString},
    {u"ConvenioApiSecret", tpString},
    {u"ConvenioEstacao", tpString},
    {u"ConvenioNossoNumeroBanco", tpBoolean},
};

services::UnitGuard guard;

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

TListaCampos* mappedList(std::span<const MappedField> fields) {
    auto* list = new TListaCampos;
    for (const MappedField& f : fields)
        list->AddObject(text(f.column),
                        new TDeDadosParaJSON(text(f.column), text(f.apiField), f.type));
    return list;
}

TListaCampos* listedList(std::span<const ListedField> fields) {
    auto* list = new TListaCampos;
    for (const ListedField& f : fields)
        list->AddObject(text(f.apiField), new TDeDadosParaJSON(QString(), QString(), f.type));
    return list;
}

}  // namespace

TListaCampos* CamposBoleto = nullptr;
TListaCampos* CamposImpressao = nullptr;
TListaCampos* CamposCedente = nullptr;
TListaCampos* CamposConta = nullptr;
TListaCampos* CamposConvenio = nullptr;

// Neither taking an entry (the count is read once and the list does not change) nor freeing one
// (an entry owns nothing) can fail, so no entry can keep the others or the list from being freed.
void LiberaLista(TListaCampos*& lista) {
    if (!lista)
        return;
    const int count = lista->Count();
    for (int i = 0; i < count; ++i)
        delete lista->Objects(i);
    TListaCampos* freed = lista;
    lista = nullptr;
    delete freed;
}

void initializeUDeDadosParaJSON() {
    if (!guard.enter())
        return;
    CamposBoleto = mappedList(kBoleto);
    CamposImpressao = mappedList(kImpressao);
    CamposCedente = listedList(kCedente);
    CamposConta = listedList(kConta);
    CamposConvenio = listedList(kConvenio);
}

void finalizeUDeDadosParaJSON() {
    if (!guard.leave())
        return;
    LiberaLista(CamposBoleto);
    LiberaLista(CamposImpressao);
    LiberaLista(CamposCedente);
    LiberaLista(CamposConta);
    LiberaLista(CamposConvenio);
}

int uDeDadosParaJSONGuardCounter() {
    return guard.counter();
}

}  // namespace partners
