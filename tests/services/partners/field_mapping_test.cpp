// The bank slip API field mapping: the five lists as the unit builds them at load (entries,
// keys, columns, API names, types and order), lookups by key and position, and their release at
// unload (the sanitizer build checks that nothing stays allocated).
#include <gtest/gtest.h>

#include <span>

#include "services/partners/u_de_dados_para_json.h"

namespace {

using namespace partners;

struct Mapped {
    const char* key;  // also the dataset column
    const char* apiField;
    TJSONTipoCampo type;
};

struct Listed {
    const char* key;  // the API field
    TJSONTipoCampo type;
};

const Mapped kBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

const Listed kCedente[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

const Listed kConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

const Listed kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

class FieldMapping : public testing::Test {
  protected:
    void SetUp() override { initializeUDeDadosParaJSON(); }
    void TearDown() override { finalizeUDeDadosParaJSON(); }
};

void expectMapped(const TListaCampos* list, std::span<const Mapped> expected) {
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), int(expected.size()));
    for (int i = 0; i < list->Count(); ++i) {
        const TDeDadosParaJSON* entry = list->Objects(i);
        EXPECT_EQ(list->Strings(i), QLatin1String(expected[i].key)) << i;
        EXPECT_EQ(entry->NomeColunaDataSet(), QLatin1String(expected[i].key)) << i;
        EXPECT_EQ(entry->NomeColunaAPI(), QLatin1String(expected[i].apiField)) << i;
        EXPECT_EQ(entry->TipoDoCampoJSON(), expected[i].type) << i;
    }
}

void expectListed(const TListaCampos* list, std::span<const Listed> expected) {
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), int(expected.size()));
    for (int i = 0; i < list->Count(); ++i) {
        const TDeDadosParaJSON* entry = list->Objects(i);
        EXPECT_EQ(list->Strings(i), QLatin1String(expected[i].key)) << i;
        EXPECT_TRUE(entry->NomeColunaDataSet().isEmpty()) << i;
        EXPECT_TRUE(entry->NomeColunaAPI().isEmpty()) << i;
        EXPECT_EQ(entry->TipoDoCampoJSON(), expected[i].type) << i;
    }
}

TEST_F(FieldMapping, TheListsHoldTheirEntriesInOrder) {
    expectMapped(CamposBoleto, kBoleto);
    const Mapped impressao[] = {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}};
    expectMapped(CamposImpressao, impressao);
    expectListed(CamposCedente, kCedente);
    expectListed(CamposConta, kConta);
    expectListed(CamposConvenio, kConvenio);
}

TEST_F(FieldMapping, EntriesAreFoundByKeyOrPosition) {
    int emptyKeys = 0;
    for (int i = 0; i < CamposBoleto->Count(); ++i) {
        const QString& key = CamposBoleto->Strings(i);
        if (key.isEmpty()) {
            ++emptyKeys;
            continue;
        }
        EXPECT_EQ(CamposBoleto->IndexOf(key), i) << "every own key occurs once";
        EXPECT_EQ(CamposBoleto->IndexOf(key.toLower()), i) << "keys match without regard to case";
    }
    EXPECT_EQ(emptyKeys, 26);
    const int firstEmpty = CamposBoleto->IndexOf(QString());
    ASSERT_EQ(firstEmpty, 25);
    EXPECT_EQ(CamposBoleto->Objects(firstEmpty)->NomeColunaAPI(), "TituloCodDesconto");
    EXPECT_EQ(CamposBoleto->Objects(57)->NomeColunaAPI(), "TituloTipoCobranca");
    EXPECT_EQ(CamposBoleto->Objects(CamposBoleto->IndexOf("valor"))->TipoDoCampoJSON(), tpMoney);
    EXPECT_EQ(CamposConvenio->IndexOf("ConvenioDensidaDeRemessa"), 9);
    EXPECT_EQ(CamposConvenio->IndexOf("ConvenioDensidadeDeRemessa"), -1);
    EXPECT_THROW(CamposConta->Objects(10), std::out_of_range);
}

TEST_F(FieldMapping, TheEntryKeepsWhatItIsGiven) {
    TDeDadosParaJSON entry("VALOR", "TituloValor", tpMoney);
    entry.SetNomeColunaAPI(QStringLiteral("TituloValorCobrado"));
    entry.SetTipoDoCampoJSON(tpNumeric);
    EXPECT_EQ(entry.NomeColunaDataSet(), "VALOR");
    EXPECT_EQ(entry.NomeColunaAPI(), "TituloValorCobrado");
    EXPECT_EQ(entry.TipoDoCampoJSON(), tpNumeric);
    EXPECT_EQ(int(tpMoney), 6) << "the types in their order";
}

// Only the first initialization since load builds the lists, and only the finalization that
// brings the counter back to 0 frees them.
TEST(FieldMappingLifecycle, BuiltOnceAndFreedAtTheLastFinalization) {
    EXPECT_EQ(CamposBoleto, nullptr);
    initializeUDeDadosParaJSON();
    TListaCampos* built = CamposBoleto;
    initializeUDeDadosParaJSON();
    EXPECT_EQ(CamposBoleto, built);
    EXPECT_EQ(uDeDadosParaJSONGuardCounter(), -2);
    finalizeUDeDadosParaJSON();
    EXPECT_EQ(CamposBoleto, built);
    finalizeUDeDadosParaJSON();
    EXPECT_EQ(uDeDadosParaJSONGuardCounter(), 0);
    for (TListaCampos* list :
         {CamposBoleto, CamposImpressao, CamposCedente, CamposConta, CamposConvenio})
        EXPECT_EQ(list, nullptr);
    TListaCampos* none = nullptr;
    LiberaLista(none);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
