// Filling the slip layouts, read from the pages the preview gets: the instruction lines built
// from protest, rebate, discount and interest, the optional bands, the bank's name or logo and
// the bank rules of the captions, the payer and guarantor numbers, the value boxes, amounts that
// do not follow the process locale, the refused nosso número, and what the three variant layouts
// fill differently.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <functional>

#include "bankslip/wz_cobranca.h"
#include "tests/bankslip/slip_fixture.h"
#include "tests/bankslip/slip_print_fixture.h"
#include "tests/platform/report/gui_environment.h"

namespace {

using Texts = std::map<QString, QString>;

struct Previewed {
    report::PreparedReport pages;
    Texts texts;
};

Previewed preview(TwzTitulo& title) {
    SlipOutputCapture capture;
    title.Visualizar();
    EXPECT_EQ(capture.previewed.size(), 1u);
    Previewed result{capture.previewed.at(0), {}};
    result.texts = textsByComponent(result.pages);
    return result;
}

QString text(const Texts& texts, const char* component) {
    const auto found = texts.find(QString::fromLatin1(component));
    return found == texts.end() ? QString() : found->second;
}

struct FillCase {
    const char* what;
    const char* bank;
    std::function<void(TwzTitulo&)> change;
    std::function<void(const Previewed&)> check;
};

void expectText(const Previewed& p, const char* component, const QString& expected) {
    EXPECT_EQ(text(p.texts, component), expected) << component;
}

}  // namespace

TEST(SlipFill, TableOfCases) {
    const FillCase cases[] = {
        {"standard instruction lines, in order, before the title's own", "237",
         [](TwzTitulo& t) {
             t.GeraObsevacaoPadraoVariaveis = 1;
             t.DataProtesto = dayCountOf(2025, 3, 20);
             t.ValorAbatimento = Currency::fromCents(1050);
             t.ValorDesconto = Currency::fromCents(123456789);
             t.DataDesconto = dayCountOf(2025, 3, 5);
             t.ValorMoraJuros = Currency::fromCents(41);
             t.DataMoraJuros = dayCountOf(2025, 3, 11);
         },
         [](const Previewed& p) {
             expectText(p, "txtInstrucoes",
                        QStringLiteral("Protestar em 20/03/2025\n"
                                       "Conceder abatimento de R$ 10,50 para pagamento até "
                                       "10/03/2025\n"
                                       "Conceder desconto de R$ 1.234.567,89 para pagamento até "
                                       "05/03/2025\n"
                                       "Cobrar juros de R$ 0,41 por dia de atraso para pagamento "
                                       "a partir de 11/03/2025\n"
                                       "Não receber após 30 dias do vencimento"));
             EXPECT_EQ(text(p.texts, "txtInstrucoes3"), text(p.texts, "txtInstrucoes"));
         }},
        {"dates of rebate and interest not given; a negative discount", "237",
         [](TwzTitulo& t) {
             t.GeraObsevacaoPadraoVariaveis = 1;
             t.ValorAbatimento = Currency::fromCents(100);
             t.ValorDesconto = Currency::fromCents(-500);
             t.ValorMoraJuros = Currency::fromCents(7);
             t.Instrucoes.clear();
         },
         [](const Previewed& p) {
             expectText(p, "txtInstrucoes",
                        QStringLiteral("Conceder abatimento de R$ 1,00 para pagamento até "
                                       "10/03/2025\n"
                                       "Conceder desconto de -R$ 5,00\n"
                                       "Cobrar juros de R$ 0,07 por dia de atraso"));
         }},
        {"standard lines asked for with nothing to say, or not asked for", "237",
         [](TwzTitulo& t) {
             t.GeraObsevacaoPadraoVariaveis = 1;
             t.Instrucoes = {QStringLiteral("Linha do título")};
         },
         [](const Previewed& p) {
             expectText(p, "txtInstrucoes", QStringLiteral("Linha do título"));
         }},
        {"bank 329: the title's instructions first", "329",
         [](TwzTitulo& t) {
             t.GeraObsevacaoPadraoVariaveis = 1;
             t.DataProtesto = dayCountOf(2025, 3, 20);
         },
         [](const Previewed& p) {
             expectText(p, "txtInstrucoes",
                        QStringLiteral("Não receber após 30 dias do vencimento\n"
                                       "Protestar em 20/03/2025"));
             expectText(p, "txtCodigoBanco", QStringLiteral("329-8"));
             expectText(p, "lblLocalPagamento", QStringLiteral("Local de Pagamento"));
         }},
        {"correspondent 320: three closing lines", "237",
         [](TwzTitulo& t) {
             t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
             t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("76");
             t.NossoNumero = QStringLiteral("00123456789");
         },
         [](const Previewed& p) {
             expectText(p, "txtInstrucoes",
                        QStringLiteral(
                            "Não receber após 30 dias do vencimento\n"
                            "Titulo cedido fiduciariamente, não pagar diretamente a Frigorífico "
                            "Boa Vista Ltda\n"
                            "Frigorífico Boa Vista Ltda CNPJ: 12345678000195\n"
                            "Rodovia BR-163, km 12 - 79000000 Distrito Industrial Campo Grande "
                            "MS"));
         }},
        {"optional bands off (the title's defaults): one page of two bands", "001",
         [](TwzTitulo&) {},
         [](const Previewed& p) {
             EXPECT_EQ(p.pages.pages.size(), 1u);
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("txtNomeBancoEntrega")));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("lblFichaCaixa")));
             EXPECT_TRUE(drawn(p.pages, QStringLiteral("txtNomeBanco3")));
         }},
        {"delivery receipt on, registration slip off: one page of three bands", "001",
         [](TwzTitulo& t) { t.ImprimeComprovanteEntrega = aSim; },
         [](const Previewed& p) {
             EXPECT_EQ(p.pages.pages.size(), 1u);
             EXPECT_TRUE(drawn(p.pages, QStringLiteral("txtNomeBancoEntrega")));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("lblFichaCaixa")));
         }},
        {"no logo: the bank's name, and the payment-place caption ends with it", "001",
         [](TwzTitulo& t) { t.ImprimeComprovanteEntrega = aSim; },
         [](const Previewed& p) {
             expectText(p, "txtNomeBanco", QStringLiteral("Banco do Brasil SA"));
             expectText(p, "txtNomeBancoEntrega", QStringLiteral("Banco do Brasil SA"));
             EXPECT_EQ(pointSize(p.pages, QStringLiteral("txtNomeBanco")), 10);
             EXPECT_EQ(pointSize(p.pages, QStringLiteral("txtLocalPagamento")), 7);
             expectText(p, "lblLocalPagamento", QStringLiteral("Local de Pagamento"));
             expectText(p, "txtCodigoBanco", QStringLiteral("001-9"));
         }},
        {"a logo: the name emptied and only the bank's image drawn", "341",
         [](TwzTitulo& t) { t.ImprimeComprovanteEntrega = aSim; },
         [](const Previewed& p) {
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("txtNomeBanco")) &&
                          !text(p.texts, "txtNomeBanco").isEmpty());
             for (const char* image :
                  {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau3"})
                 EXPECT_TRUE(drawn(p.pages, QString::fromLatin1(image))) << image;
             for (const char* image :
                  {"imgNomeBanco", "imgNomeBancoSantander3", "imgNomeBancoEntregaReal"})
                 EXPECT_FALSE(drawn(p.pages, QString::fromLatin1(image))) << image;
             expectText(p, "lblLocalPagamento",
                        QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE "
                                       "PREFERENCIALMENTE NO ITAU)"));
             expectText(p, "txtCarteira", QStringLiteral("109"));
         }},
        {"any other bank: its name closes the payment-place caption", "422", [](TwzTitulo&) {},
         [](const Previewed& p) {
             expectText(p, "lblLocalPagamento",
                        QStringLiteral("Local de Pagamento (Pagável preferencialmente em "
                                       "qualquer Agência ") +
                            text(p.texts, "txtNomeBanco") + u')');
             EXPECT_FALSE(text(p.texts, "txtNomeBanco").isEmpty());
         }},
        {"bank 237 through correspondent 229", "237",
         [](TwzTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("229"); },
         [](const Previewed& p) {
             expectText(p, "txtCodigoBanco3", QStringLiteral("237-2"));
             expectText(p, "lblLocalPagamento3", QStringLiteral("Local de Pagamento"));
         }},
        {"bank 409 keeps the payment place's own letter case", "409",
         [](TwzTitulo& t) { t.LocalPagamento = QStringLiteral("Pagável em qualquer banco"); },
         [](const Previewed& p) {
             expectText(p, "txtLocalPagamento", QStringLiteral("Pagável em qualquer banco"));
             expectText(p, "txtLocalPagamento3", QStringLiteral("Pagável em qualquer banco"));
         }},
        {"bank 341 unregistered: carteira, three boxes and two captions empty", "341",
         [](TwzTitulo& t) {
             t.CobrancaRegistrada = 0;
             t.DescontoAbatimento = Currency::fromCents(100);
             t.ValorCobrado = Currency::fromCents(200);
             t.ValorOutrosCreditos = Currency::fromCents(300);
         },
         [](const Previewed& p) {
             for (const char* empty :
                  {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado",
                   "txtValorMoraMultaB", "lblOutrasDeducoes", "lblOutrosAcrescimos3"})
                 expectText(p, empty, QString());
         }},
        {"value boxes: positive amounts shown, zero and negative empty", "237",
         [](TwzTitulo& t) {
             t.DescontoAbatimento = Currency::fromCents(100);
             t.ValorCobrado = Currency::fromCents(-200);
             t.ValorDocumento = Currency::fromCents(100000000);
         },
         [](const Previewed& p) {
             expectText(p, "txtValorDescontoAbatimento", QStringLiteral("1,00"));
             expectText(p, "txtValorCobrado3", QString());
             expectText(p, "txtValorMoraMultaB", QString());
             expectText(p, "txtValorDocumento3", QStringLiteral("1.000.000,00"));
             expectText(p, "lblOutrasDeducoes", QStringLiteral("(-) Outras Deduções"));
         }},
        {"payer of another kind, guarantor by CPF, no address", "033",
         [](TwzTitulo& t) {
             t.Sacado.TipoInscricao = tiOutro;
             t.Sacado.NumeroCPFCGC = QStringLiteral("RG 12.345");
             t.SacadoAvalista.TipoInscricao = tiPessoaFisica;
             t.SacadoAvalista.NumeroCPFCGC = QStringLiteral("12345678909");
         },
         [](const Previewed& p) {
             expectText(p, "txtSacadoCPFCGC", QStringLiteral("RG 12.345"));
             expectText(p, "txtSacadoAvalistaCPFCGC3", QStringLiteral("CNPJ:   . 12.345/6789-09"));
             expectText(p, "txtCarteira", QStringLiteral("RCR"));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("txtEnderecoCedente")));
         }},
        {"payer company; no guarantor; beneficiary address line", "237",
         [](TwzTitulo& t) {
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = QStringLiteral("12345678000195");
             t.SacadoAvalista.Nome.clear();
             t.Cedente.EnderecoCedente = QStringLiteral("Rodovia BR-163, km 12");
             t.Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
         },
         [](const Previewed& p) {
             expectText(p, "txtSacadoCPFCGC", QStringLiteral("CNPJ: 12.345.678/0001-95"));
             for (const char* empty : {"lblSacadoAvalista", "txtSacadoAvalistaNome3"})
                 expectText(p, empty, QString());
             expectText(p, "txtEnderecoCedente3", QStringLiteral("Rodovia BR-163, km 12"));
             expectText(p, "lblInstrucoes",
                        QStringLiteral("Instruções (Todas as informações deste bloqueto são de "
                                       "exclusiva responsabilidade do Sacador/Avalista.)"));
         }},
        {"typeable line on the payer's receipt", "237",
         [](TwzTitulo& t) { t.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1"); },
         [](const Previewed& p) {
             expectText(p, "txtLinhaDigitavel", text(p.texts, "txtLinhaDigitavel3"));
             expectText(p, "lblReciboPagador", QStringLiteral("Recibo Pagador"));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("lblReciboSacado")));
         }},
        {"bank 104: the logo on every band, no name, the typeable line always", "104",
         [](TwzTitulo& t) {
             t.ImprimeComprovanteEntrega = aSim;
             t.ImprimeFichaRegistro = tSim;
         },
         [](const Previewed& p) {
             for (const char* image :
                  {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"})
                 EXPECT_TRUE(drawn(p.pages, QString::fromLatin1(image))) << image;
             for (const char* name :
                  {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"})
                 expectText(p, name, QString());
             EXPECT_FALSE(text(p.texts, "txtLinhaDigitavel4").isEmpty());
             expectText(p, "txtLinhaDigitavel4", text(p.texts, "txtLinhaDigitavel3"));
             expectText(p, "lblLocalPagamento2", QStringLiteral("Local de Pagamento"));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("txtCIP")));
         }},
        {"bank 021 before any bar-code read: empty keys", "021",
         [](TwzTitulo& t) { t.ImprimeFichaRegistro = tSim; },
         [](const Previewed& p) {
             for (const char* key : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
                 expectText(p, key, QStringLiteral("CHAVE ASBACE: "));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("txtNomeBanco")));
         }},
        {"bank 021 with the typeable line on the receipt: keys, address not on compensation", "021",
         [](TwzTitulo& t) {
             t.ImprimeFichaRegistro = tSim;
             t.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
             t.Cedente.EnderecoCedente = QStringLiteral("Rodovia BR-163, km 12");
         },
         [](const Previewed& p) {
             for (const char* key : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
                 expectText(p, key, QStringLiteral("CHAVE ASBACE: 8765432110293847561402114"));
             expectText(p, "txtEnderecoCedente", QStringLiteral("Rodovia BR-163, km 12"));
             expectText(p, "txtEnderecoCedente2", QStringLiteral("Rodovia BR-163, km 12"));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("txtEnderecoCedente3")));
         }},
        {"bank 399 unregistered: no digit, empty aceite, kind, date and write-off code", "399",
         [](TwzTitulo& t) {
             t.CobrancaRegistrada = 0;
             t.Cedente.CodigoCedente = QStringLiteral("7654321");
             t.NossoNumero = QStringLiteral("1234567890123456");
             t.DataJuliana = QStringLiteral("1256");
             t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
         },
         [](const Previewed& p) {
             expectText(p, "txtNossoNumero3", QStringLiteral("1234567890123456"));
             expectText(p, "txtAgenciaCodigoCedente", QStringLiteral("7654321"));
             for (const char* empty :
                  {"txtAceite", "txtEspecieDocumento3", "txtDataProcessamento", "txtCodigoBaixa3"})
                 expectText(p, empty, QString());
             expectText(p, "txtEspecieMoeda", QStringLiteral("REAL"));
             expectText(p, "txtCedenteRuaNumeroComplementoBairro",
                        QStringLiteral("Rodovia BR-163"));
             EXPECT_TRUE(drawn(p.pages, QStringLiteral("imgNomeBanco03")));
             EXPECT_FALSE(drawn(p.pages, QStringLiteral("imgNomeBancoReal3")));
             EXPECT_EQ(p.pages.title,
                       QStringLiteral("Cobrança - NF4521 - HSBC - Sacado: Açougue São João"));
         }},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto title = printableTitle(QString::fromLatin1(c.bank));
        c.change(*title);
        try {
            c.check(preview(*title));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The texts follow the module's settings whatever the process and Qt locales say.
TEST(SlipFill, AmountsAndDatesIgnoreTheLocale) {
    auto title = printableTitle(QStringLiteral("237"));
    title->ValorDocumento = Currency::fromCents(987654321);
    const QLocale saved;
    std::map<QString, QString> seen[2];
    const char* const locales[2] = {"C", "pt_BR.UTF-8"};
    const QLocale qtLocales[2] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Portuguese, QLocale::Brazil)};
    for (int i = 0; i < 2; ++i) {
        std::setlocale(LC_ALL, locales[i]);
        QLocale::setDefault(qtLocales[i]);
        seen[i] = textsByComponent(preview(*title).pages);
    }
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(saved);
    EXPECT_EQ(text(seen[0], "txtValorDocumento"), QStringLiteral("9.876.543,21"));
    EXPECT_EQ(text(seen[0], "txtDataVencimento3"), QStringLiteral("10/03/2025"));
    EXPECT_EQ(seen[0], seen[1]);
}

TEST(SlipFill, RefusedNossoNumero) {
    struct Case {
        const char* nossoNumero;
        const char* message;
    };
    const Case cases[] = {
        {"0000", "Nosso Número em branco ou Inválido (0000)!"},
        {"", "Nosso Número em branco ou Inválido ()!"},
        {"12A4", "'12A4' is not a valid floating point value"},
    };
    SlipOutputCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nossoNumero);
        auto title = printableTitle(QStringLiteral("237"));
        title->NossoNumero = QString::fromLatin1(c.nossoNumero);
        EXPECT_EQ(messageOf([&] { title->Visualizar(); }), QString::fromUtf8(c.message));
        EXPECT_EQ(messageOf([&] { title->Imprimir(); }), QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(capture.previewed.empty());
    EXPECT_TRUE(capture.printed.empty());
}
