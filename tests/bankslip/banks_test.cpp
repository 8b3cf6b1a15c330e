// The bank rule classes, one or more hand-checked cases each: check digit, free field (always
// 25 digits), the slip texts FormatarBoleto writes or leaves alone, the bar code and its typeable
// line round trip; then what each bank does with remittance and return files, and the refusal of
// fields that would have to be cut.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "bankslip/bank_registry.h"
#include "bankslip/clock.h"
#include "bankslip/wz_cob399.h"
#include "tests/bankslip/slip_fixture.h"

namespace {

// Inputs with distinct digits per field; unnamed fields keep these defaults.
struct BankCase {
    const char* code;
    const char* ag = "3456";
    const char* dag = "7";
    const char* conta = "98765";
    const char* dc = "4";
    const char* posto = "12";
    const char* ced = "24680";
    const char* dced = "3";
    const char* conv = "1357";
    const char* nn = "11223344";
    const char* cart = "9";
    const char* uso = " 55 ";
    const char* corr = "";
    const char* agcorr = "";
    const char* empresa = "";
    const char* tipoconta = "";
    const char* tipocontrato = "";
    const char* contrato = "";
    const char* dcontrato = "";
    const char* parcela = "";
    const char* juliana = "";
    TEspecieDocumento especie = edRecibo;
    int registrada = 1;
    int imprimir = 0;
    int regra = 0;
    bool sete = false;
    // Expected: check digit, free field, and agency/beneficiary code, nosso número, carteira,
    // kind and bank's use after FormatarBoleto over the texts "a0", "n0", "c0", "k0", "u0".
    const char* dv;
    const char* campoLivre;
    std::array<const char*, 5> texts;
};

// clang-format off
const BankCase kCases[] = {
    {.code = "001", .conv = "1234567", .nn = "5566778899", .cart = "18", .imprimir = 1,
     .dv = "6", .campoLivre = "0000000000000556677889918", .texts = {"3456-7/00024680-3", "00000005566778899-6", "18", "DM", "55"}},
    {.code = "001", .conv = "123456", .nn = "5566778899", .cart = "18",
     .dv = "6", .campoLivre = "0556677889934560002468018", .texts = {"3456-7/00024680-3", "05566778899", "18", "DM", "55"}},
    {.code = "004", .ced = "7654321", .nn = "1234567", .cart = "21",
     .dv = "9", .campoLivre = "3456009876541234567921000", .texts = {"3456-7/7654321-3", "1234567-9", "21", "DM", "55"}},
    {.code = "021", .conta = "1029384756", .dc = "1", .ced = "55443322110", .nn = "87654321", .cart = "11",
     .dv = "26", .campoLivre = "8765432110293847561402114", .texts = {"3456/55443322110-3", "87654321-26", "11", "DM", "55"}},
    // The remainder of the first key digit is 1: the digit is raised, 9 wrapping to 0.
    {.code = "021", .conta = "1029384756", .dc = "1", .ced = "55443322110", .nn = "10000011", .cart = "11",
     .dv = "80", .campoLivre = "1000001110293847561402158", .texts = {"3456/55443322110-3", "10000011-80", "11", "DM", "55"}},
    {.code = "021", .conta = "1029384756", .dc = "1", .ced = "55443322110", .nn = "10000180", .cart = "11",
     .dv = "75", .campoLivre = "1000018010293847561402106", .texts = {"3456/55443322110-3", "10000180-75", "11", "DM", "55"}},
    {.code = "033", .ced = "7654321", .nn = "123456789012", .cart = "101",
     .dv = "3", .campoLivre = "9765432112345678901230101", .texts = {"3456/7654321", "123456789012-3", "101", "DM", "55"}},
    {.code = "033", .ced = "00987654", .nn = "1234567", .cart = "101",
     .dv = "9", .campoLivre = "9098765400000123456790101", .texts = {"3456/000987654", "1234567-9", "101", "DM", "55"}},
    {.code = "094", .ced = "987654321098", .nn = "1122334455", .cart = "31",
     .dv = "8", .campoLivre = "9876543210981122334455313", .texts = {"3456-7/987654321098-3", "1122334455-8", "31", "DM", "0000055"}},
    {.code = "104", .ced = "654321", .dced = "9", .nn = "14000000123456789", .cart = "RG", .especie = edCheque,
     .dv = "2", .campoLivre = "6543219000100041234567895", .texts = {"3456/654321-9", "14000000123456789-2", "RG", "CH", "55"}},
    {.code = "104", .ced = "7654321", .dced = "8", .nn = "24000000987654321", .cart = "SR", .especie = edOutros, .sete = true,
     .dv = "0", .campoLivre = "7654321000200049876543214", .texts = {"3456/7654321-8", "24000000987654321-0", "SR", "", "55"}},
    {.code = "212", .conv = "8765432", .nn = "5647382910", .cart = "112",
     .dv = "7", .campoLivre = "3456112876543256473829107", .texts = {"03456/000246803", "34567/112/5647382910-7", "112", "DM", "55"}},
    {.code = "224", .conv = "8765432", .nn = "5647382910", .cart = "112",
     .dv = "7", .campoLivre = "3456112876543256473829107", .texts = {"3456/0000246803", "3456/112/5647382910-7", "112", "DM", " 55 "}},
    {.code = "246", .conv = "8765432", .nn = "5647382910", .cart = "112",
     .dv = "7", .campoLivre = "3456112876543256473829107", .texts = {"03456/000246803", "34567/112/5647382910-7", "112", "DM", "55"}},
    {.code = "604", .conv = "8765432", .nn = "5647382910", .cart = "112",
     .dv = "7", .campoLivre = "3456112876543256473829107", .texts = {"34567/000246803", "34567/112/5647382910-7", "112", "DM", "55"}},
    {.code = "643", .conv = "8765432", .nn = "5647382910", .cart = "112",
     .dv = "7", .campoLivre = "3456112876543256473829107", .texts = {"3456/0024680", "3456/112/56473829107", "112", "DM", " 55 "}},
    {.code = "707", .conv = "8765432", .nn = "5647382910", .cart = "112",
     .dv = "7", .campoLivre = "3456112876543256473829107", .texts = {"3456-7/0024680-3", "34567/112/5647382910-7", "112", "DM", " 55 "}},
    {.code = "237", .conta = "1234567", .nn = "12345678901", .cart = "09", .regra = 1,
     .dv = "0", .campoLivre = "3456091234567890112345670", .texts = {"3456-7/0024680-3", "009/1234/5678901-0", "009", "DM", "0000055"}},
    {.code = "237", .conta = "1234567", .nn = "12345678901", .cart = "09", .corr = "229",
     .dv = "0", .campoLivre = "3456091234567890100246800", .texts = {"3456-7/0024680-3", "09/12345678901-0", "09", "DM", " 55 "}},
    {.code = "237", .conta = "1234567", .nn = "00123456789", .cart = "09", .corr = "320", .agcorr = "76",
     .dv = "P", .campoLivre = "3456090012345678912345670", .texts = {"3456-7/0024680-3", "09/00123456789-P", "09", "DM", " 55 "}},
    {.code = "237", .conta = "1234567", .nn = "87654321", .cart = "09", .uso = "", .corr = "422",
     .dv = "2", .campoLivre = "3456093187654321212345670", .texts = {"3456-7/0024680-3", "09/31876543212-2", "09", "DM", "CIP130"}},
    {.code = "275", .conta = "1234567", .nn = "9876543210123", .cart = "5",
     .dv = "2", .campoLivre = "3456123456749876543210123", .texts = {"3456/1234567-4", "009876543210123-2", "5", "", "55"}},
    {.code = "356", .conta = "1234567", .nn = "5432109", .cart = "20",
     .dv = "7", .campoLivre = "3456123456770000005432109", .texts = {"3456/1234567-7", "5432109", "20", "DM", "55"}},
    {.code = "329", .conta = "7654321", .ced = "24680135", .nn = "12345678901", .cart = "17",
     .dv = "1", .campoLivre = "3456171234567890176543210", .texts = {"3456/24680135-3", "12345678901-1", "017", "DM", "0000055"}},
    {.code = "457", .conta = "7654321", .ced = "24680135", .nn = "12345678901", .cart = "17",
     .dv = "1", .campoLivre = "3456171234567890176543210", .texts = {"3456-7/24680135-3", "17/12345678901-1", "17", "DM", " 55 "}},
    {.code = "341", .ag = "0057", .conta = "12345", .ced = "54321", .dced = "6", .nn = "12345678", .cart = "109",
     .dv = "0", .campoLivre = "1091234567800057123457000", .texts = {"0057/54321-6", "109/12345678-0", "109", "DM", "55"}},
    {.code = "347", .ced = "7654321", .nn = "654321", .cart = "33", .especie = edDuplicataServicoIndicacao,
     .dv = "2", .campoLivre = "3456765432130000000654321", .texts = {"3456.7654321.3", "0000000654321", "33", "08", "55"}},
    {.code = "399", .conta = "54321", .dc = "76", .nn = "1234567890", .cart = "CSB",
     .dv = "3", .campoLivre = "1234567890334565432176001", .texts = {"3456/54321-76", "1234567890-3", "c0", "", "55"}},
    {.code = "399", .conta = "654321", .dc = "7", .nn = "1234567890", .corr = "637",
     .dv = "3", .campoLivre = "1234567890334566543217001", .texts = {"3456/654321-7", "1234567890-3", "c0", "", "55"}},
    {.code = "399", .conta = "54321", .dc = "76", .nn = "1234567890", .corr = "637",
     .dv = "3", .campoLivre = "1234567890334565432176001", .texts = {"3456/54321-76", "1234567890-3", "c0", "", "55"}},
    {.code = "399", .ced = "7654321", .nn = "1234567890123456", .juliana = "1256", .registrada = 0,
     .dv = "5", .campoLivre = "7654321123456789012312562", .texts = {"a0", "n0", "c0", "", "u0"}},
    {.code = "409", .ced = "654321", .dced = "8", .nn = "1234567890", .cart = "ESP",
     .dv = "0", .campoLivre = "0425031034567123456789007", .texts = {"3456-7/654321-8", "1/12345678900/7", "ESP", "DM", "55"}},
    {.code = "422", .ag = "34567", .conta = "87654321", .ced = "12345678", .dced = "9", .nn = "13572468", .cart = "02",
     .dv = "6", .campoLivre = "7345678765432191357246862", .texts = {"34567/12345678-9", "13572468-6", "02", "DM", "55"}},
    {.code = "453", .ag = "345", .conta = "1234567", .dc = "5", .nn = "7654321", .uso = "55", .tipoconta = "31", .tipocontrato = "21", .contrato = "1234567", .dcontrato = "8",
     .dv = "9", .campoLivre = "0345211234567876543219000", .texts = {"0345 31.1234567-5", "7654321-9", "CV", "DM", "0000000055"}},
    {.code = "479", .ced = "123456789", .nn = "12345678", .cart = "ABC",
     .dv = "9", .campoLivre = "1234567890000001234567898", .texts = {"3456/123456789", "      12345678-9", "ABC", "DM", "55"}},
    {.code = "653", .ced = "123456789", .nn = "24681357", .cart = "121", .empresa = "11223344",
     .dv = "0", .campoLivre = "3000024681357112233440000", .texts = {"3456/123456789-3", "24681357", "121", "DM", "55"}},
    {.code = "745", .conv = " 987654321 ", .nn = "1234567890", .cart = "100", .especie = edDuplicataMercantialIndicacao,
     .dv = "0", .campoLivre = "3100987654321012345678900", .texts = {"3456/987654321", "1234567890-0", "c0", "DMI", "55"}},
    {.code = "745", .conv = " 987654321 ", .nn = "1234567890", .cart = "100",
     .dv = "0", .campoLivre = "3100987654321012345678900", .texts = {"3456/987654321", "1234567890-0", "c0", "k0", "55"}},
    // Eleven digits print whole, as the free field carries them.
    {.code = "745", .conv = " 987654321 ", .nn = "98765432109", .cart = "100",
     .dv = "7", .campoLivre = "3100987654321987654321097", .texts = {"3456/987654321", "98765432109-7", "c0", "k0", "55"}},
    {.code = "748", .posto = "05", .ced = "0", .nn = "26123456", .cart = "1",
     .dv = "2", .campoLivre = "1126123456234560598765102", .texts = {"3456.05.00000", "26/123456-2", "001", "DM", "0000055"}},
    {.code = "756", .ced = "0012345", .dced = "6", .nn = "1234567", .cart = "1", .parcela = "1", .imprimir = 1,
     .dv = "5", .campoLivre = "1345601012345612345675001", .texts = {"3456/0123456", "1234567-5", "1", "DM", "55"}},
};
// clang-format on

std::unique_ptr<TwzTitulo> titleOf(const BankCase& c) {
    auto t = newTitle(QString::fromLatin1(c.code));
    TwzContaBancaria& a = t->Cedente.ContaBancaria;
    a.CodigoAgencia = c.ag;
    a.DigitoAgencia = c.dag;
    a.NumeroConta = c.conta;
    a.DigitoConta = c.dc;
    a.PostoAgencia = c.posto;
    a.UsoBanco = c.uso;
    a.BancoCorrespondente = c.corr;
    a.CodigoAgenciaCorrespondente = c.agcorr;
    a.TipoConta = c.tipoconta;
    a.TipoContrato = c.tipocontrato;
    a.NumeroContrato = c.contrato;
    a.DigitoContrato = c.dcontrato;
    a.ImprimirDigitoBoleto = c.imprimir;
    a.NossoNumeroRegraPadrao = c.regra;
    t->Cedente.CodigoCedente = c.ced;
    t->Cedente.DigitoCodigoCedente = c.dced;
    t->Cedente.CodigoConvenio = c.conv;
    t->Cedente.CodigoEmpresaBanco = c.empresa;
    t->Cedente.Cedente7posicoes = c.sete;
    t->NossoNumero = c.nn;
    t->Carteira = c.cart;
    t->Parcela = c.parcela;
    t->DataJuliana = c.juliana;
    t->EspecieDocumento = c.especie;
    t->CobrancaRegistrada = c.registrada;
    return t;
}

SlipTexts formatted(const TwzTitulo& t) {
    SlipTexts texts{"a0", "n0", "c0", "k0", "u0"};
    callBank(t.Cedente.ContaBancaria.Banco.Codigo(), BankOperation::FormatarBoleto,
             dispatch_messages::kDigito,
             [&](const BankRule& rule) { rule.FormatarBoleto(t, texts); });
    return texts;
}

class BankRules : public testing::Test {
  protected:
    // Bank 237 with correspondent 422 puts the current year in its nosso número.
    void SetUp() override {
        setClock([] { return dayCountOf(2031, 5, 10) + 0.5; });
    }
    void TearDown() override { setClock(nullptr); }
};

}  // namespace

TEST_F(BankRules, EachBankComposesItsDigitFreeFieldAndSlipTexts) {
    std::set<QString> banks;
    for (const BankCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.code << " nosso número " << c.nn);
        auto t = titleOf(c);
        banks.insert(c.code);
        EXPECT_EQ(t->DigitoNossoNumero(), c.dv);

        const TwzCobCodBar code = t->CodigoBarra();
        EXPECT_EQ(code.Codigo.size(), 44);
        EXPECT_EQ(code.Codigo.mid(19), c.campoLivre);
        EXPECT_EQ(code.Codigo.left(3), c.code);
        EXPECT_EQ(code.Codigo.mid(5, 14), "10160000015000");
        EXPECT_EQ(codeFromTypeableLine(code.LinhaDigitavel()), code.Codigo);
        EXPECT_EQ(t->ChaveASBACE, QString(c.code) == "021" ? c.campoLivre : "");

        const SlipTexts s = formatted(*t);
        EXPECT_EQ(s.AgenciaCodigoCedente, c.texts[0]);
        EXPECT_EQ(s.NossoNumero, c.texts[1]);
        EXPECT_EQ(s.Carteira, c.texts[2]);
        EXPECT_EQ(s.EspecieDocumento, c.texts[3]);
        EXPECT_EQ(s.UsoBanco, c.texts[4]);
    }
    EXPECT_EQ(banks, registeredBankCodes());
}

TEST(BankFileOperations, RefusedSilentOrOwnLayout) {
    enum Kind { Refused, Silent, OwnLayout };
    const std::pair<const char*, Kind> banks[] = {
        {"001", Refused},   {"004", Refused},   {"021", Refused}, {"033", Refused},
        {"094", Silent},    {"104", OwnLayout}, {"212", Refused}, {"224", Silent},
        {"237", Silent},    {"246", Refused},   {"275", Refused}, {"329", Silent},
        {"341", OwnLayout}, {"347", Refused},   {"356", Refused}, {"399", Refused},
        {"409", Refused},   {"422", Refused},   {"453", Refused}, {"457", Silent},
        {"479", Refused},   {"604", Refused},   {"643", Refused}, {"653", OwnLayout},
        {"707", Silent},    {"745", Refused},   {"748", Silent},  {"756", Silent},
    };
    std::set<QString> listed;
    for (const auto& bank : banks)
        listed.insert(QString::fromLatin1(bank.first));
    EXPECT_EQ(listed, registeredBankCodes());
    for (const auto& bank : banks) {
        const char* code = bank.first;
        const auto kind = bank.second;
        SCOPED_TRACE(code);
        TwzCobranca file;
        file.NomeArquivo = QStringLiteral("remessa.txt");
        file.Titulos.Add(*newTitle(code));
        QStringList lines{QStringLiteral("kept")};
        const auto write = [&] {
            return callBank(code, BankOperation::GerarRemessa, dispatch_messages::kRemessa,
                            [&](const BankRule& rule) { return rule.GerarRemessa(file, lines); });
        };
        const auto read = [&] {
            return callBank(code, BankOperation::LerRetorno, dispatch_messages::kRetorno,
                            [&](const BankRule& rule) { return rule.LerRetorno(file, lines); });
        };
        const QString name = [&] {
            TwzBanco bank;
            bank.SetCodigo(code);
            return bank.Nome();
        }();
        switch (kind) {
            case Refused:
                EXPECT_EQ(messageOf([&] { write(); }),
                          QStringLiteral("Geração de arquivo remessa não está disponível para o "
                                         "banco %1 - %2")
                              .arg(code, name));
                EXPECT_EQ(messageOf([&] { read(); }),
                          QStringLiteral("Processamento de arquivo retorno não está disponível "
                                         "para o banco %1 - %2")
                              .arg(code, name));
                break;
            case Silent:
                EXPECT_FALSE(write());
                EXPECT_FALSE(read());
                break;
            case OwnLayout:
                // Their writers and readers have tests of their own.
                EXPECT_TRUE(
                    createBankRule(code, BankOperation::GerarRemessa, dispatch_messages::kRemessa)
                        ->publishes(BankOperation::LerRetorno));
                continue;
        }
        EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
        EXPECT_EQ(file.Titulos.Count(), 1);
        EXPECT_EQ(file.NomeArquivo, QStringLiteral("remessa.txt"));
    }
}

// A number that does not fit its field is refused rather than cut into another title's code.
TEST(BankRulesRefusal, FieldsThatWouldBeCut) {
    struct Case {
        const char* code;
        const char* nn;
        const char* ag;
        bool refused;
    };
    const Case cases[] = {
        {"341", "123456789", "0057", true},   // nine digits in an eight-digit field
        {"341", "012345678", "0057", false},  // a leading zero is no loss
        {"341", "12345678", "10057", true},   // a five-digit agency
        {"341", "12345678", "00057", false},
        {"453", "1234567", "1345", true},  // the free field keeps three agency digits
        {"104", "123456789012345678", "1234", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.nn << " " << c.ag);
        auto t = newTitle(c.code);
        t->NossoNumero = c.nn;
        t->Carteira = QStringLiteral("1");
        t->Cedente.ContaBancaria.CodigoAgencia = c.ag;
        const QString message = messageOf([&] { t->CodigoBarra(); });
        if (c.refused)
            EXPECT_TRUE(message.contains(QStringLiteral("não cabe em um campo de")))
                << message.toStdString();
        else
            EXPECT_EQ(message, QString());
    }
}

// Where a bank's check digit reads fewer digits than the field that carries the nosso número
// into the bar code, the digit takes the number's last digits; only a number that does not fit
// the bar code's own field is refused.
TEST_F(BankRules, CheckDigitOverTheLastDigitsOfAWiderNumber) {
    struct Case {
        const char* code;
        const char* nn;  // as wide as the bar code's field, wider than the check digit's input
        const char* dv;
        const char* campoLivre;
        const char* tooLong;  // one significant digit more than the bar code's field
    };
    const Case cases[] = {
        // Check digit over 8 of the 14 digits.
        {"479", "98765432109876", "5", "1234567899876543210987658", "198765432109876"},
        // Over 6 of the 13 digits, after the carteira.
        {"347", "9876543210987", "9", "3456765432179876543210987", "19876543210987"},
        // Correspondent 320: over 9 of the 11 digits, after carteira and agency.
        {"237", "27182818284", "P", "3456092718281828412345670", "127182818284"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto t = newTitle(QString::fromLatin1(c.code));
        TwzContaBancaria& a = t->Cedente.ContaBancaria;
        a.CodigoAgencia = QStringLiteral("3456");
        a.NumeroConta = QStringLiteral("1234567");
        a.BancoCorrespondente = QStringLiteral("320");
        a.CodigoAgenciaCorrespondente = QStringLiteral("76");
        t->Cedente.CodigoCedente = QString::fromLatin1(c.code) == "479" ? "123456789" : "7654321";
        t->Carteira = QString::fromLatin1(c.code) == "347" ? "33" : "09";
        t->NossoNumero = QString::fromLatin1(c.nn);
        EXPECT_EQ(t->DigitoNossoNumero(), c.dv);
        const TwzCobCodBar code = t->CodigoBarra();
        EXPECT_EQ(code.Codigo.mid(19), c.campoLivre);
        EXPECT_EQ(codeFromTypeableLine(code.LinhaDigitavel()), code.Codigo);

        t->NossoNumero = QString::fromLatin1(c.tooLong);
        EXPECT_TRUE(messageOf([&] { t->CodigoBarra(); }).contains("não cabe em um campo de"));
    }
}

// The Julian date that goes into an unregistered bank 399 slip's free field: day of the year and
// the year's last digit.
TEST(Banco399, DataJulianoIsTheFreeFieldsJulianDate) {
    struct Case {
        int year, month, day;
        int juliana;
    };
    const Case cases[] = {
        {2026, 5, 5, 1256},   {2020, 1, 1, 10},   {2020, 1, 5, 50},  {2023, 12, 31, 3653},
        {2024, 12, 31, 3664}, {2028, 2, 29, 608}, {2030, 3, 1, 600}, {1999, 12, 31, 3659},
    };
    const TwzBanco399 bank;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.juliana);
        EXPECT_EQ(bank.DataJuliano(dayCountOf(c.year, c.month, c.day)), c.juliana);
    }
    EXPECT_EQ(bank.DataJuliano(0), 0);

    auto t = titleOf({.code = "399",
                      .ced = "7654321",
                      .nn = "1234567890123456",
                      .registrada = 0,
                      .dv = "",
                      .campoLivre = "",
                      .texts = {}});
    t->DataJuliana = QString::number(bank.DataJuliano(dayCountOf(2020, 1, 5)));
    EXPECT_EQ(t->CodigoBarra().Codigo.mid(19 + 20, 4), "0050");
}
