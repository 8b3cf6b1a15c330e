// The worked values of the bank slip component in one table: the bank 341 slip end to end, the
// due-date factor, the check-digit routines, the field formatter, bank codes and names, and the
// messages of the bank lookup (with a rule class that publishes nothing).
#include <gtest/gtest.h>

#include <functional>

#include "bankslip/bank_registry.h"
#include "bankslip/bar_code.h"
#include "bankslip/check_digits.h"
#include "bankslip/field_format.h"
#include "tests/bankslip/slip_fixture.h"

namespace {

// Registered under "TwzBanco990"; publishes none of its operations.
class RuleWithoutOperations final : public BankRule {
  public:
    RuleWithoutOperations() : BankRule("990", BankFiles::Refused) {}
    bool publishes(BankOperation) const override { return false; }
    QString GetNomeBanco() const override { return {}; }
    QString CalcularDigitoNossoNumero(const TwzTitulo&) const override { return {}; }
    QString GetCampoLivreCodigoBarra(const TwzTitulo&) const override { return {}; }
    void FormatarBoleto(const TwzTitulo&, SlipTexts&) const override {}
};

std::unique_ptr<TwzTitulo> title341() {
    auto t = newTitle(QStringLiteral("341"));
    t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t->Carteira = QStringLiteral("109");
    t->NossoNumero = QStringLiteral("12345678");
    return t;
}

QString storedCode(const QString& written) {
    TwzBanco bank;
    bank.SetCodigo(QStringLiteral("999"));
    bank.SetCodigo(written);
    return bank.Codigo();
}

QString bankDigit(const QString& code) {
    TwzBanco bank;
    bank.SetCodigo(code);
    return bank.Digito();
}

QString bankName(const QString& code) {
    TwzBanco bank;
    bank.SetCodigo(code);
    return bank.Nome();
}

QString nameMessage(const QString& code) {
    return messageOf([&] {
        TwzBanco bank;
        bank.SetCodigo(code);
        bank.Nome();
    });
}

QString factorOf(int y, int m, int d) {
    return CalcularFatorVencimento(dayCountOf(y, m, d));
}

struct Vector {
    const char* what;
    std::function<QString()> actual;
    QString expected;
};

}  // namespace

TEST(Vectors, TableOfWorkedValues) {
    registerBankClass(QStringLiteral("TwzBanco990"),
                      [] { return std::unique_ptr<BankRule>(new RuleWithoutOperations); });
    const Vector vectors[] = {
        // Bank 341, end to end.
        {"341 check digit", [] { return title341()->DigitoNossoNumero(); }, "0"},
        {"341 bar code", [] { return title341()->CodigoBarra().Codigo; },
         "34195101600000150001091234567800057123457000"},
        {"341 free field", [] { return title341()->CodigoBarra().Codigo.mid(19); },
         "1091234567800057123457000"},
        {"341 typeable line", [] { return title341()->CodigoBarra().LinhaDigitavel(); },
         "34191.09123 34567.800056 71234.570001 5 10160000015000"},
        {"341 elements",
         [] { return QString::number(title341()->CodigoBarra().MontarPadraoBarras().size()); },
         "227"},
        {"341 modules", [] { return QString::number(title341()->CodigoBarra().Imagem().width()); },
         "405"},
        // Interleaved 2 of 5: the start 0000, each pair's bars (0: 00110) and spaces (1: 10001)
        // interleaved, the stop 100; an odd count of digits takes a 0 before them (05).
        {"pattern of 01", [] { return TwzCobCodBar{QStringLiteral("01")}.MontarPadraoBarras(); },
         "00000100101001100"},
        {"pattern of 5", [] { return TwzCobCodBar{QStringLiteral("5")}.MontarPadraoBarras(); },
         "00000100111000100"},
        {"pattern with a letter",
         [] { return TwzCobCodBar{QStringLiteral("3419A")}.MontarPadraoBarras(); }, "Erro"},
        // Due-date factor.
        {"factor 03/07/2000", [] { return factorOf(2000, 7, 3); }, "1000"},
        {"factor 21/02/2025", [] { return factorOf(2025, 2, 21); }, "9999"},
        {"factor 22/02/2025", [] { return factorOf(2025, 2, 22); }, "1000"},
        {"factor 10/03/2025", [] { return factorOf(2025, 3, 10); }, "1016"},
        {"factor of no date", [] { return CalcularFatorVencimento(0); }, "-35710"},
        // Check digits.
        {"Modulo10 of 0", [] { return Modulo10("0"); }, "0"},
        {"Modulo11 base 9 of 341", [] { return Modulo11("341", 9); }, "7"},
        {"Modulo11 base 9 of 237", [] { return Modulo11("237", 9); }, "2"},
        {"Modulo11 base 9 of 104", [] { return Modulo11("104", 9); }, "0"},
        {"Modulo11 remainder of 5", [] { return Modulo11("5", 9, true); }, "10"},
        {"Modulo11Base9 of 341", [] { return Modulo11Base9("341"); }, "7"},
        {"Modulo11Variante remainder 0", [] { return Modulo11Variante("0"); }, "1"},
        {"Modulo11Variante remainder 1", [] { return Modulo11Variante("6"); }, "0"},
        {"SomaPonderadaModulo10", [] { return SomaPonderadaModulo10("111"); }, "0"},
        {"SomaPonderadaModulo10 second", [] { return SomaPonderadaModulo10("1234"); }, "7"},
        {"digit of bank 001", [] { return bankDigit("001"); }, "9"},
        {"digit of bank 104", [] { return bankDigit("104"); }, "0"},
        {"digit of bank 341", [] { return bankDigit("341"); }, "7"},
        {"digit of bank 237", [] { return bankDigit("237"); }, "2"},
        {"digit of no bank", [] { return bankDigit(""); }, ""},
        {"conversion error", [] { return messageOf([] { Modulo10("12a"); }); },
         "'a' is not a valid integer value"},
        // Field formatter.
        {"FormatarCampo accents", [] { return FormatarCampo("São João", 10, true, u' '); },
         "SAO JOAO  "},
        {"FormatarCampo trims", [] { return FormatarCampo(" 12 ", 5, false, u'0'); }, "00012"},
        {"FormatarCampo cuts", [] { return FormatarCampo("123456", 4, false, u'0'); }, "3456"},
        {"FormatarCampo fill sign", [] { return FormatarCampo("AB", 4, true, u'*'); }, "AB  "},
        {"FormatarCampo outside the set",
         [] { return FormatarCampo(QStringLiteral("a?b\nÅç"), 6, true, u' '); }, "A B  C"},
        {"FormatarCampo empty", [] { return FormatarCampo("", 3, false, u'0'); }, "000"},
        {"FormatarCampo lower case", [] { return FormatarCampo("ab-c", 4, true, u' '); }, "AB-C"},
        {"FormatarCampo lower-case fill", [] { return FormatarCampo("7", 3, false, u'x'); }, "XX7"},
        {"FormatarCampo cuts on the right", [] { return FormatarCampo("a b;c", 3, true, u' '); },
         "A B"},
        {"FormatarCampo blank at the end", [] { return FormatarCampo("12 ", 3, false, u'0'); },
         "012"},
        {"FormatarCampo longer in capitals",
         [] { return FormatarCampo(QStringLiteral("straße"), 4, false, u' '); }, "ASSE"},
        {"FormatarCampo outside the set far left",
         [] { return FormatarCampo(QStringLiteral("\u00e7x12"), 2, false, u'0'); }, "12"},
        {"fitRight fills", [] { return fitRight(5, "42", u'0'); }, "00042"},
        {"fitRight drops zeros", [] { return fitRight(2, "0042", u'0'); }, "42"},
        {"fitRight refuses a cut", [] { return messageOf([] { fitRight(2, "142", u'0'); }); },
         "O valor \"142\" não cabe em um campo de 2 dígitos"},
        {"fitRight of a text of its size", [] { return fitRight(3, "a1b", u'0'); }, "A1B"},
        {"RemoverZerosEsquerda 000120", [] { return RemoverZerosEsquerda("000120"); }, "120"},
        {"RemoverZerosEsquerda 0-5", [] { return RemoverZerosEsquerda("0-5"); }, "-5"},
        {"RemoverZerosEsquerda 000", [] { return RemoverZerosEsquerda("000"); }, ""},
        {"CNPJ mask",
         [] { return AplicarMascara("!##\\.###\\.###\\/####\\-##;0; ", "12345678000195"); },
         "12.345.678/0001-95"},
        {"CEP mask", [] { return AplicarMascara("#####\\-###;0; ", "01310100"); }, "01310-100"},
        {"short text, right-aligned", [] { return AplicarMascara("!###\\-##;0;_", "123"); },
         "__1-23"},
        {"ModuloHsbc", [] { return TwzTitulo().ModuloHsbc("1", "2", "3"); }, "6"},
        // Bank codes and names.
        {"code 341", [] { return storedCode("341"); }, "341"},
        {"code with blanks", [] { return storedCode(" 341 "); }, "341"},
        {"code 0341", [] { return storedCode("0341"); }, "341"},
        {"code 1", [] { return storedCode("1"); }, "001"},
        {"code 0", [] { return storedCode("0"); }, ""},
        {"code 00", [] { return storedCode("00"); }, ""},
        {"code 000", [] { return storedCode("000"); }, ""},
        {"code empty", [] { return storedCode(""); }, ""},
        {"name of 341", [] { return bankName("341"); }, "Banco Itaú S.A."},
        {"name of 212", [] { return bankName("212"); }, " Banco Original S/A"},
        // Dispatch messages.
        {"no class, name", [] { return nameMessage("999"); }, "O banco 999 não está disponível"},
        {"no class, empty code", [] { return nameMessage(""); }, "O banco 000 não está disponível"},
        {"no class, digit", [] { return messageOf([] { newTitle("999")->DigitoNossoNumero(); }); },
         "Os boletos para o banco 999 não estão disponíveis"},
        {"no class, bar code", [] { return messageOf([] { newTitle("999")->CodigoBarra(); }); },
         "Os boletos para o banco 999 não estão disponíveis"},
        {"no operation, name", [] { return nameMessage("990"); },
         "O nome do banco 990 não está disponível"},
        {"no operation, digit",
         [] { return messageOf([] { newTitle("990")->DigitoNossoNumero(); }); },
         "O cálculo do dígito do nosso número para o banco 990 não está disponível"},
        {"no operation, bar code", [] { return messageOf([] { newTitle("990")->CodigoBarra(); }); },
         "A geração de código de barras para títulos do banco 990 não está disponível"},
        {"no operation, remittance",
         [] {
             return messageOf([] {
                 createBankRule("990", BankOperation::GerarRemessa, dispatch_messages::kRemessa);
             });
         },
         "A geração de arquivo remessa para o banco 990 não está disponível"},
        {"no operation, return",
         [] {
             return messageOf([] {
                 createBankRule("990", BankOperation::LerRetorno, dispatch_messages::kRetorno);
             });
         },
         "O processamento de arquivo retorno do banco 990 não está disponível"},
        {"no class, files",
         [] {
             return messageOf([] {
                 createBankRule("999", BankOperation::GerarRemessa, dispatch_messages::kRemessa);
             });
         },
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
        // An account of bank 229 has no rules of its own and is named as it is.
        {"bank 229", [] { return messageOf([] { newTitle("229")->CodigoBarra(); }); },
         "Os boletos para o banco 229 não estão disponíveis"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(v.actual(), v.expected) << v.what;
}
