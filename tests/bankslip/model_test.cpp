// The slip data: defaults of a new title, what each Assign copies and keeps, the owning title
// list, and titles freed with their owner.
#include <gtest/gtest.h>

#include <QPointer>

#include "tests/bankslip/slip_fixture.h"

namespace {

// A title whose every field differs from the defaults.
std::unique_ptr<TwzTitulo> filledTitle() {
    auto t = newTitle(QStringLiteral("237"));
    TwzContaBancaria& a = t->Cedente.ContaBancaria;
    a.CodigoAgencia = "1234";
    a.BancoCorrespondente = "422";
    a.CodigoAgenciaCorrespondente = "11";
    a.DigitoAgenciaCorrespondente = "2";
    a.NumeroContaCorrespondente = "33";
    a.DigitoContaCorrespondente = "4";
    a.CIP = "130";
    a.BoletoResponsabilidade = "S";
    a.NossoNumeroRegraPadrao = 1;
    a.ImprimirDigitoBoleto = 1;
    a.TipoContrato = "21";
    t->Cedente.Nome = "Frigorífico";
    t->Cedente.Endereco.Cidade = "Goiânia";
    t->Cedente.CodigoCedente = "24680";
    t->Cedente.IdentificacaoEmpresa = "ID";
    t->Cedente.CodigoEmpresaBanco = "99";
    t->Cedente.Cedente7posicoes = true;
    t->Sacado.TipoInscricao = tiPessoaJuridica;
    t->Sacado.Endereco.CEP = "74000000";
    t->SacadoAvalista.Nome = "Avalista";
    t->NossoNumero = "123";
    t->EspecieDocumento = edFatura;
    t->DataProtesto = 46000;
    t->ValorMoraJuros = Currency::fromCents(12);
    t->Instrucoes = QStringList{"linha 1", "linha 2"};
    t->Parcela = "2";
    t->CobrancaRegistrada = 0;
    t->DataJuliana = "1256";
    t->ChaveASBACE = "chave";
    return t;
}

}  // namespace

TEST(SlipData, NewTitleDefaults) {
    const TwzTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.DataVencimento, 0);
    EXPECT_EQ(t.ValorDocumento, Currency());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
    const TwzCobranca file;
    EXPECT_EQ(file.LayoutArquivo, laCNAB400);
    EXPECT_EQ(file.TipoMovimento, tmRetorno);
    // Ordinals that files and layouts store.
    EXPECT_EQ(edWarrant, 30);
    EXPECT_EQ(toRetornoRegistroConfirmado, 14);
    EXPECT_EQ(toRetornoOutrasOcorrencias, 70);
}

TEST(SlipData, AddCopiesWhatAssignCopies) {
    const auto original = filledTitle();
    TwzTituloList list;
    EXPECT_EQ(list.Add(*original), 0);
    original->NossoNumero = "999";
    original->Cedente.Endereco.Cidade = "Outra";

    const TwzTitulo& copy = list.Items(0);
    EXPECT_EQ(copy.NossoNumero, "123");
    EXPECT_EQ(copy.Cedente.Endereco.Cidade, "Goiânia");
    EXPECT_EQ(copy.Cedente.Nome, "Frigorífico");
    EXPECT_EQ(copy.Cedente.ContaBancaria.Banco.Codigo(), "237");
    EXPECT_EQ(copy.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(copy.Cedente.ContaBancaria.ImprimirDigitoBoleto, 1);
    EXPECT_EQ(copy.Cedente.ContaBancaria.TipoContrato, "21");
    EXPECT_EQ(copy.Cedente.CodigoCedente, "24680");
    EXPECT_TRUE(copy.Cedente.Cedente7posicoes);
    EXPECT_EQ(copy.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(copy.Sacado.Endereco.CEP, "74000000");
    EXPECT_EQ(copy.SacadoAvalista.Nome, "Avalista");
    EXPECT_EQ(copy.EspecieDocumento, edFatura);
    EXPECT_EQ(copy.DataProtesto, 46000);
    EXPECT_EQ(copy.ValorMoraJuros, Currency::fromCents(12));
    EXPECT_EQ(copy.Instrucoes, (QStringList{"linha 1", "linha 2"}));
    EXPECT_EQ(copy.Parcela, "2");
    EXPECT_EQ(copy.CobrancaRegistrada, 0);
    EXPECT_EQ(copy.DataVencimento, original->DataVencimento);
    // Not copied.
    EXPECT_EQ(copy.DataJuliana, "");
    EXPECT_EQ(copy.ChaveASBACE, "");
    const TwzContaBancaria& a = copy.Cedente.ContaBancaria;
    EXPECT_EQ(a.BancoCorrespondente + a.CodigoAgenciaCorrespondente +
                  a.DigitoAgenciaCorrespondente + a.NumeroContaCorrespondente +
                  a.DigitoContaCorrespondente + a.CIP + a.BoletoResponsabilidade,
              "");
    EXPECT_EQ(a.NossoNumeroRegraPadrao, 0);
    EXPECT_EQ(copy.Cedente.IdentificacaoEmpresa + copy.Cedente.CodigoEmpresaBanco, "");
}

TEST(SlipData, TitleListOwnsItsTitles) {
    TwzTituloList list;
    list.Add(TwzTitulo());
    auto owned = std::make_unique<TwzTitulo>();
    TwzTitulo* second = owned.get();
    QPointer<TwzTitulo> watch(second);
    list.Insert(1, std::move(owned));
    EXPECT_EQ(list.IndexOf(second), 1);
    EXPECT_EQ(list.FindInstanceOf<TwzTitulo>(true, 0), 0);
    EXPECT_EQ(list.FindInstanceOf<TwzTitulo>(false, 1), 1);
    EXPECT_EQ(list.FindInstanceOf<TwzTitulo>(true, list.Count()), -1);

    list.SetItem(1, std::unique_ptr<TwzTitulo>(second));  // the same object: kept
    EXPECT_FALSE(watch.isNull());
    list.SetItem(1, std::make_unique<TwzTitulo>());
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(list.IndexOf(second), -1);

    const TwzTitulo* first = &list.Items(0);
    EXPECT_EQ(list.Remove(first), 0);
    EXPECT_EQ(list.Remove(first), -1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(messageOf([&] { list.Items(1); }), "List index out of bounds (1)");
    EXPECT_EQ(messageOf([&] { list.Insert(0, nullptr); }), "Invalid class typecast");
}

TEST(SlipData, TitlesAndFilesAreFreedWithTheirOwner) {
    QPointer<TwzTitulo> title;
    QPointer<TwzCobranca> file;
    {
        QObject owner;
        title = new TwzTitulo(&owner);
        file = new TwzCobranca(&owner);
    }
    EXPECT_TRUE(title.isNull());
    EXPECT_TRUE(file.isNull());
}
