// Helpers shared by the printed slip tests.
#include "tests/bankslip/slip_print_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bankslip/clock.h"
#include "platform/report/output.h"
#include "platform/report/preview_window.h"
#include "tests/platform/report/page_items.h"

namespace {

// Account data each bank's rules accept; unnamed fields keep these defaults.
struct Account {
    const char* code;
    const char* ag = "3456";
    const char* conta = "98765";
    const char* dc = "4";
    const char* ced = "24680";
    const char* dced = "3";
    const char* conv = "1357";
    const char* nn = "11223344";
    const char* cart = "9";
    const char* posto = "12";
    const char* uso = " 55 ";
    const char* empresa = "";
    const char* tipoconta = "";
    const char* tipocontrato = "";
    const char* contrato = "";
    const char* dcontrato = "";
    const char* parcela = "";
};

// clang-format off
const Account kAccounts[] = {
    {.code = "001", .conv = "123456", .nn = "5566778899", .cart = "18"},
    {.code = "004", .ced = "7654321", .nn = "1234567", .cart = "21"},
    {.code = "021", .conta = "1029384756", .dc = "1", .ced = "55443322110", .nn = "87654321", .cart = "11"},
    {.code = "033", .ced = "7654321", .nn = "123456789012", .cart = "101"},
    {.code = "094", .ced = "987654321098", .nn = "1122334455", .cart = "31"},
    {.code = "104", .ced = "654321", .dced = "9", .nn = "14000000123456789", .cart = "RG"},
    {.code = "212", .conv = "8765432", .nn = "5647382910", .cart = "112"},
    {.code = "224", .conv = "8765432", .nn = "5647382910", .cart = "112"},
    {.code = "237", .conta = "1234567", .nn = "12345678901", .cart = "09"},
    {.code = "246", .conv = "8765432", .nn = "5647382910", .cart = "112"},
    {.code = "275", .conta = "1234567", .nn = "9876543210123", .cart = "5"},
    {.code = "329", .conta = "7654321", .ced = "24680135", .nn = "12345678901", .cart = "17"},
    {.code = "341", .ag = "0057", .conta = "12345", .ced = "54321", .dced = "6", .nn = "12345678", .cart = "109"},
    {.code = "347", .ced = "7654321", .nn = "654321", .cart = "33"},
    {.code = "356", .conta = "1234567", .nn = "5432109", .cart = "20"},
    {.code = "399", .conta = "54321", .dc = "76", .nn = "1234567890", .cart = "CSB"},
    {.code = "409", .ced = "654321", .dced = "8", .nn = "1234567890", .cart = "ESP"},
    {.code = "422", .ag = "34567", .conta = "87654321", .ced = "12345678", .dced = "9", .nn = "13572468", .cart = "02"},
    {.code = "453", .ag = "345", .conta = "1234567", .dc = "5", .nn = "7654321", .uso = "55", .tipoconta = "31", .tipocontrato = "21", .contrato = "1234567", .dcontrato = "8"},
    {.code = "457", .conta = "7654321", .ced = "24680135", .nn = "12345678901", .cart = "17"},
    {.code = "479", .ced = "123456789", .nn = "12345678", .cart = "ABC"},
    {.code = "604", .conv = "8765432", .nn = "5647382910", .cart = "112"},
    {.code = "643", .conv = "8765432", .nn = "5647382910", .cart = "112"},
    {.code = "653", .ced = "123456789", .nn = "24681357", .cart = "121", .empresa = "11223344"},
    {.code = "707", .conv = "8765432", .nn = "5647382910", .cart = "112"},
    {.code = "745", .conv = " 987654321 ", .nn = "1234567890", .cart = "100"},
    {.code = "748", .ced = "0", .nn = "26123456", .cart = "1", .posto = "05"},
    {.code = "756", .ced = "0012345", .dced = "6", .nn = "1234567", .cart = "1", .parcela = "1"},
};
// clang-format on

const Account& accountOf(const QString& bank) {
    for (const Account& account : kAccounts)
        if (bank == QLatin1String(account.code))
            return account;
    ADD_FAILURE() << "no account data for bank " << bank.toStdString();
    return kAccounts[0];
}

}  // namespace

std::unique_ptr<TwzTitulo> printableTitle(const QString& bank) {
    const Account& a = accountOf(bank);
    auto t = std::make_unique<TwzTitulo>();
    TwzContaBancaria& conta = t->Cedente.ContaBancaria;
    conta.Banco.SetCodigo(bank);
    conta.CodigoAgencia = a.ag;
    conta.DigitoAgencia = QStringLiteral("7");
    conta.NumeroConta = a.conta;
    conta.DigitoConta = a.dc;
    conta.PostoAgencia = a.posto;
    conta.UsoBanco = a.uso;
    conta.TipoConta = a.tipoconta;
    conta.TipoContrato = a.tipocontrato;
    conta.NumeroContrato = a.contrato;
    conta.DigitoContrato = a.dcontrato;
    TwzCedente& cedente = t->Cedente;
    cedente.CodigoCedente = a.ced;
    cedente.DigitoCodigoCedente = a.dced;
    cedente.CodigoConvenio = a.conv;
    cedente.CodigoEmpresaBanco = a.empresa;
    cedente.Nome = QStringLiteral("Frigorífico Boa Vista Ltda");
    cedente.RazaoSocial = QStringLiteral("Frigorífico Boa Vista Ltda");
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    cedente.Endereco = {QStringLiteral("Rodovia BR-163"), QStringLiteral("km 12"),
                        QStringLiteral("Galpão 3"),       QStringLiteral("Distrito Industrial"),
                        QStringLiteral("Campo Grande"),   QStringLiteral("MS"),
                        QStringLiteral("79000000"),       QString()};
    t->Sacado.Nome = QStringLiteral("Açougue São João");
    t->Sacado.TipoInscricao = tiPessoaFisica;
    t->Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t->Sacado.Endereco = {QStringLiteral("Rua das Flores"), QStringLiteral("45"),
                          QStringLiteral("Loja 2"),         QStringLiteral("Centro"),
                          QStringLiteral("Dourados"),       QStringLiteral("MS"),
                          QStringLiteral("79800012"),       QString()};
    t->SacadoAvalista.Nome = QStringLiteral("Cooperativa Pecuária Sul");
    t->SacadoAvalista.NumeroCPFCGC = QStringLiteral("98765432000110");
    t->NossoNumero = a.nn;
    t->Carteira = a.cart;
    t->Parcela = a.parcela;
    t->NumeroDocumento = QStringLiteral("NF4521");
    t->DataDocumento = dayCountOf(2025, 2, 20);
    t->DataVencimento = dayCountOf(2025, 3, 10);
    t->ValorDocumento = Currency::fromCents(123456);
    t->Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento")};
    return t;
}

SlipOutputCapture::SlipOutputCapture() {
    setClock([] { return dayCountOf(2026, 12, 14) + (13 * 3600 + 45 * 60 + 7) / 86400.0; });
    report::setPreviewHandler([this](const report::PreparedReport& r, const QString& caption) {
        previewed.push_back(r);
        previewCaptions.push_back(caption);
    });
    report::setPrintHandler([this](const report::PreparedReport& r) { printed.push_back(r); });
    report::setPrinterListHandler([this] { return printers; });
}

SlipOutputCapture::~SlipOutputCapture() {
    setClock({});
    report::setPreviewHandler({});
    report::setPrintHandler({});
    report::setPrinterListHandler({});
}

TemporaryFolder::TemporaryFolder()
    : dir_(std::make_unique<QTemporaryDir>()), previous_(qgetenv("TMPDIR")) {
    EXPECT_TRUE(dir_->isValid());
    qputenv("TMPDIR", QFile::encodeName(dir_->path()));
}

TemporaryFolder::~TemporaryFolder() {
    qputenv("TMPDIR", previous_);
}

QString TemporaryFolder::path() const {
    return dir_->path();
}

std::map<QString, QString> textsByComponent(const report::PreparedReport& r) {
    std::map<QString, QString> texts;
    for (const report::Page& page : r.pages)
        for (const report::TextItem* item : report::pageTexts(page)) {
            QString& text = texts[item->element];
            if (!text.isEmpty())
                text += u'\n';
            text += item->text;
        }
    return texts;
}

bool drawn(const report::PreparedReport& r, const QString& component) {
    for (const report::Page& page : r.pages)
        for (const report::Item& item : page.items)
            if (report::itemElement(item) == component)
                return true;
    return false;
}

double pointSize(const report::PreparedReport& r, const QString& component) {
    for (const report::Page& page : r.pages)
        for (const report::TextItem* item : report::pageTexts(page))
            if (item->element == component)
                return item->font.pointSize;
    return 0;
}

QString runTool(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString()
                                 << " is not installed (scripts/setup-deps installs it)";
    QProcess process;
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& pdf) {
    return runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

QString decodedBarCode(const QString& pdf, int page) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("pagina"));
    const QString number = QString::number(page);
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
             QStringLiteral("-singlefile"), pdf, stem});
    QProcess zbar;
    zbar.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
               {QStringLiteral("--raw"), QStringLiteral("-q"), stem + QStringLiteral(".png")});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}
