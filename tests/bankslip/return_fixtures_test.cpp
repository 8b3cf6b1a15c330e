// The return readers on bank files stored beside the tests (fixtures/, laid out from the banks'
// position tables, in the system's code page Windows-1252): every field of every title as the
// bank wrote it, and the report of each file with every title's occurrence, amounts and dates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "bankslip/text_file.h"
#include "tests/bankslip/slip_fixture.h"

namespace {

// Joins a fixture name to BANKSLIP_FIXTURES_DIR, which the build must define as a string literal.
// The names are plain ASCII, so the Latin-1 conversion leaves them unchanged.
QString fixturePath(const char* name) {
    return QDir(QStringLiteral(BANKSLIP_FIXTURES_DIR)).filePath(QString::fromLatin1(name));
}

// Fixed-width fields come back with their trailing spaces, so expected texts are padded to the
// field's width. leftJustified never truncates, so a longer text keeps its length. For example,
// pad("CTR-77", 25) gives the six characters followed by 19 spaces.
QString pad(const QString& text, int width) {
    return text.leftJustified(width, u' ');
}

// Expected identity and account of the beneficiary, compared field by field with TwzCedente. An
// empty string means the reader must leave that field empty.
struct Beneficiary {
    TTipoInscricao tipo;
    QString documento;
    QString bank;
    QString agencia;
    QString digitoAgencia;
    QString conta;
    QString digitoConta;
    QString codigoCedente;
    QString digitoCodigoCedente;
};

// A title's fields as its reader fills them; what a reader does not read keeps the default of a
// new title.
struct Title {
    // The tables below use designated initializers, which must name these fields in declaration
    // order. A field left out takes its default member initializer, or is value-initialized if it
    // has none.
    TTipoOcorrencia ocorrencia;
    QString motivo{};
    QString seuNumero;
    QString nossoNumero;
    QString carteira{};
    // Matches the especie of a new title, so a fixture whose reader skips the species gives no
    // value here.
    TEspecieDocumento especie = edRecibo;
    // Zero stands for "no date". The report then leaves out the Data vencimento or Data crédito
    // line, as for the second 341 title.
    TDateTime vencimento = 0;
    TDateTime credito = 0;
    std::int64_t valor = 0;  // amounts in cents
    std::int64_t despesa = 0;
    std::int64_t iof = 0;
    std::int64_t abatimento = 0;
    std::int64_t desconto = 0;
    std::int64_t juros = 0;
    std::int64_t outrosCreditos = 0;
    std::int64_t outrasDespesas = 0;
    // Kept for readers that do not read the payer's type. With an empty document, the report
    // prints a blank CPF mask (cpfVazio below).
    TTipoInscricao tipoSacado = tiPessoaFisica;
    QString documentoSacado{};
    QString sacado{};
    Beneficiary cedente;
};

// One return file: its layout, the date and number from its header, and its titles in file order.
struct Fixture {
    const char* file;
    TLayoutArquivo layout;
    TDateTime data;
    int numero;
    std::vector<Title> titles;
};

// Uses EXPECT rather than ASSERT, so every mismatched field of one title is reported at once. The
// beneficiary's name is a constant because every fixture is written for the same beneficiary.
void checkTitle(const TwzTitulo& got, const Title& e) {
    EXPECT_EQ(got.TipoOcorrencia, e.ocorrencia);
    EXPECT_EQ(got.MotivoRejeicaoComando, e.motivo);
    EXPECT_EQ(got.SeuNumero, e.seuNumero);
    EXPECT_EQ(got.NossoNumero, e.nossoNumero);
    EXPECT_EQ(got.Carteira, e.carteira);
    EXPECT_EQ(got.EspecieDocumento, e.especie);
    EXPECT_EQ(got.DataVencimento, e.vencimento);
    EXPECT_EQ(got.DataCredito, e.credito);
    // Cents become Currency before comparing. For example, 150000 is compared with the amount the
    // report prints as 1.500,00.
    EXPECT_EQ(got.ValorDocumento, Currency::fromCents(e.valor));
    EXPECT_EQ(got.ValorDespesaCobranca, Currency::fromCents(e.despesa));
    EXPECT_EQ(got.ValorIOF, Currency::fromCents(e.iof));
    EXPECT_EQ(got.ValorAbatimento, Currency::fromCents(e.abatimento));
    EXPECT_EQ(got.ValorDesconto, Currency::fromCents(e.desconto));
    EXPECT_EQ(got.ValorMoraJuros, Currency::fromCents(e.juros));
    EXPECT_EQ(got.ValorOutrosCreditos, Currency::fromCents(e.outrosCreditos));
    EXPECT_EQ(got.ValorOutrasDespesas, Currency::fromCents(e.outrasDespesas));
    EXPECT_EQ(got.Sacado.TipoInscricao, e.tipoSacado);
    EXPECT_EQ(got.Sacado.NumeroCPFCGC, e.documentoSacado);
    EXPECT_EQ(got.Sacado.Nome, e.sacado);
    const TwzCedente& c = got.Cedente;
    // Every fixture's header and titles carry this same name, whatever the bank or layout.
    EXPECT_EQ(c.Nome, "FRIGORIFICO ZELNA LTDA");
    EXPECT_EQ(c.TipoInscricao, e.cedente.tipo);
    EXPECT_EQ(c.NumeroCPFCGC, e.cedente.documento);
    EXPECT_EQ(c.ContaBancaria.Banco.Codigo(), e.cedente.bank);
    EXPECT_EQ(c.ContaBancaria.CodigoAgencia, e.cedente.agencia);
    EXPECT_EQ(c.ContaBancaria.DigitoAgencia, e.cedente.digitoAgencia);
    EXPECT_EQ(c.ContaBancaria.NumeroConta, e.cedente.conta);
    EXPECT_EQ(c.ContaBancaria.DigitoConta, e.cedente.digitoConta);
    EXPECT_EQ(c.CodigoCedente, e.cedente.codigoCedente);
    EXPECT_EQ(c.DigitoCodigoCedente, e.cedente.digitoCodigoCedente);
}

// The report formats these fourteen digits as 12.345.678/0001-90.
const QString kCnpj = QStringLiteral("12345678000190");
const Beneficiary k341{tiPessoaJuridica, kCnpj, "341", "0057", "", "12345", "7", "12345", "7"};
const Beneficiary k341Individual{
    tiPessoaFisica, "00012345678909", "341", "0057", "", "12345", "7", "12345", "7"};
// The "Other" variant with an all-zero document appears in the report as "Nome / Inscrição", with
// the digits printed unformatted.
const Beneficiary k653{tiPessoaJuridica, kCnpj, "653", "0057", "", "12345", "7", "12345", "7"};
const Beneficiary k653Other{tiOutro, "00000000000000", "653", "0057", "", "12345",
                            "7",     "12345",          "7"};
// The CNAB240 layout of bank 104 carries an agency digit, a twelve-digit account and a
// sixteen-digit code with an empty digit. The report therefore shows "0000000000654321-", with
// nothing after the dash.
const Beneficiary k104Cnab240{tiPessoaJuridica,   kCnpj, "104", "01234", "5", "000000056789", "0",
                              "0000000000654321", ""};
// The CNAB400 reader of bank 104 leaves the code and its digit empty. The report then has no
// Código cedente line, and cedente104 gets an empty list for it.
const Beneficiary k104Cnab400{tiPessoaJuridica, kCnpj, "104", "1234", "",
                              "00000056789",    "0",   "",    ""};

// The values each fixture's titles carry, at the positions of their layout.
// clang-format off
const std::vector<Title> k653Titles = {
    {.ocorrencia = toRetornoLiquidado, .seuNumero = pad("CTR-77", 25), .nossoNumero = "24681357",
     .carteira = "121", .especie = edDuplicataServico, .credito = dayCountOf(2025, 4, 2),
     .valor = 98765, .despesa = 390, .juros = 450,
     .tipoSacado = tiOutro, .sacado = pad("DISTRIBUIDORA SUL", 30), .cedente = k653},
    {.ocorrencia = toRetornoBaixado, .seuNumero = pad("CTR-78", 25), .nossoNumero = "24681358",
     .carteira = "121", .especie = edRecibo, .valor = 12000,
     .tipoSacado = tiOutro, .sacado = pad("MERCADO NORTE", 30), .cedente = k653Other},
};
// The two 653 files share k653Titles. Dropping the type-2 records of the second file must leave
// exactly the titles of the first.
const Fixture kFixtures[] = {
    {"retorno_341_cnab400.ret", laCNAB400, dayCountOf(2025, 3, 15), 42, {
        {.ocorrencia = toRetornoLiquidado, .seuNumero = pad("PED-1001", 25), .nossoNumero = "00012345",
         .carteira = "109", .especie = edDuplicataMercantil, .credito = dayCountOf(2025, 3, 13),
         .valor = 150000, .despesa = 250, .desconto = 1000, .juros = 321,
         .tipoSacado = tiOutro, .sacado = pad("CONFECÇÕES “BOA VISTA” – LTDA", 30), .cedente = k341},
        {.ocorrencia = toRetornoRegistroConfirmado, .seuNumero = pad("PED-1002", 25), .nossoNumero = "00012346",
         .carteira = "109", .especie = edOutros, .valor = 25000,
         .tipoSacado = tiOutro, .sacado = pad("MARIA JOSÉ D’ÁVILA", 30), .cedente = k341},
        {.ocorrencia = toRetornoDebitoTarifas, .seuNumero = pad("PED-1003", 25), .nossoNumero = "00012347",
         .carteira = "112", .especie = edOutros, .credito = dayCountOf(2025, 3, 14),
         .valor = 12345678, .despesa = 175, .iof = 12, .abatimento = 5000, .outrosCreditos = 399,
         .tipoSacado = tiOutro, .sacado = pad("ATACADO EURO € LTDA", 30), .cedente = k341Individual},
    }},
    {"retorno_653_cnab400.ret", laCNAB400, dayCountOf(2025, 4, 2), 7, k653Titles},
    // Records of type 2, one shorter and one longer than the layout's, carry no title.
    {"retorno_653_cnab400_tipo_2.ret", laCNAB400, dayCountOf(2025, 4, 2), 7, k653Titles},
    // A segment Y after the first pair is passed over.
    {"retorno_104_cnab240.ret", laCNAB240, dayCountOf(2025, 3, 17), 15, {
        {.ocorrencia = toRetornoLiquidado, .motivo = QString(10, u' '), .seuNumero = pad("DUP-501", 11),
         .nossoNumero = "0012345678", .vencimento = dayCountOf(2025, 3, 10), .credito = dayCountOf(2025, 3, 15),
         .valor = 150000, .despesa = 250, .iof = 7, .desconto = 500, .juros = 150, .outrasDespesas = 300,
         .documentoSacado = "000012345678909", .sacado = "JOÃO D’ÁVILA – ME", .cedente = k104Cnab240},
        {.ocorrencia = toRetornoRegistroConfirmado, .motivo = QString(10, u' '), .seuNumero = pad("DUP-502", 11),
         .nossoNumero = "0012345679", .vencimento = dayCountOf(2025, 4, 20), .valor = 80000,
         .tipoSacado = tiPessoaJuridica, .documentoSacado = "098765432000110",
         .sacado = "COMERCIAL “PRAIA” LTDA", .cedente = k104Cnab240},
        {.ocorrencia = toRetornoRegistroRecusado, .motivo = pad("A0B1", 10), .seuNumero = pad("DUP-503", 11),
         .nossoNumero = "0012345680", .vencimento = dayCountOf(2025, 4, 30), .valor = 12345,
         .documentoSacado = "000098765432100", .sacado = "ANA PAULA SOUZA", .cedente = k104Cnab240},
    }},
    {"retorno_104_cnab400.ret", laCNAB400, dayCountOf(2025, 3, 18), 9, {
        {.ocorrencia = toRetornoLiquidado, .motivo = "021", .seuNumero = pad("ALUGUEL-03", 25),
         .nossoNumero = "0000004321", .carteira = "14", .credito = dayCountOf(2025, 3, 18),
         .valor = 210000, .despesa = 199, .desconto = 2000, .juros = 90, .outrosCreditos = 100,
         .sacado = pad("IMOBILIÁRIA SÃO JOSÉ", 30), .cedente = k104Cnab400},
        {.ocorrencia = toRetornoRegistroConfirmado, .motivo = "001", .seuNumero = pad("ALUGUEL-04", 25),
         .nossoNumero = "0000004322", .carteira = "14", .valor = 210000,
         .sacado = pad("PEDRO ALVES", 30), .cedente = k104Cnab400},
    }},
};
// clang-format on

TEST(ReturnFixtures, EveryFieldOfEveryTitle) {
    // Each fixture gets a new TwzCobranca, so nothing read from one file can leak into the checks
    // of the next.
    for (const Fixture& fixture : kFixtures) {
        // Adds the file name to every failure reported inside this iteration.
        SCOPED_TRACE(fixture.file);
        TwzCobranca cobranca;
        cobranca.NomeArquivo = fixturePath(fixture.file);
        // Starting from tmRemessa proves that LerRetorno itself sets tmRetorno, checked below,
        // rather than the value staying as it was.
        cobranca.TipoMovimento = tmRemessa;
        // ASSERT returns from the whole test. A file that fails to read stops the fixtures after
        // it from being checked.
        ASSERT_TRUE(cobranca.LerRetorno());
        EXPECT_EQ(cobranca.LayoutArquivo, fixture.layout);
        EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
        EXPECT_EQ(cobranca.DataArquivo, fixture.data);
        EXPECT_EQ(cobranca.NumeroArquivo, fixture.numero);
        // Checked with ASSERT before the loop, so fixture.titles is never indexed past its end.
        ASSERT_EQ(cobranca.Titulos.Count(), static_cast<int>(fixture.titles.size()));
        for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
            SCOPED_TRACE(testing::Message() << "title " << i + 1);
            // Title i of the reader is paired with entry i of the table, so the table must list
            // titles in the file's order.
            checkTitle(cobranca.Titulos.Items(i), fixture.titles[static_cast<std::size_t>(i)]);
        }
    }
}

// Quotes, dashes and the euro sign are Windows-1252 bytes (0x80 to 0x9F); the same file in UTF-8
// after a byte-order mark reads the same.
TEST(ReturnFixtures, CodePageAndByteOrderMark) {
    // Reads the raw bytes first. This proves the fixture really holds single-byte Windows-1252
    // text before comparing decoded names.
    QFile file(fixturePath("retorno_341_cnab400.ret"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(
        bytes.contains("CONFEC\xC7\xD5"
                       "ES \x93"
                       "BOA VISTA\x94 \x96 LTDA"));
    EXPECT_TRUE(bytes.contains("EURO \x80 LTDA"));

    TwzCobranca ansi;
    ansi.NomeArquivo = fixturePath("retorno_341_cnab400.ret");
    ASSERT_TRUE(ansi.LerRetorno());
    TwzCobranca utf8;
    utf8.NomeArquivo = fixturePath("retorno_341_cnab400_utf8.ret");
    ASSERT_TRUE(utf8.LerRetorno());
    // Both files must give the same number of titles; the names are then compared pairwise.
    ASSERT_EQ(utf8.Titulos.Count(), ansi.Titulos.Count());
    for (int i = 0; i < ansi.Titulos.Count(); ++i)
        EXPECT_EQ(utf8.Titulos.Items(i).Sacado.Nome, ansi.Titulos.Items(i).Sacado.Nome);
    // Compares everything after the first three entries. In Relatorio the third entry names the
    // file, and the two files have different paths.
    EXPECT_EQ(utf8.GerarRelatorio().mid(3), ansi.GerarRelatorio().mid(3));
}

// A return written in UTF-8 without a byte-order mark reads as Windows-1252 with lines longer
// than their records; the refusal says that the file must be in the banks' encoding. A line too
// long for another reason is refused as before.
TEST(ReturnFixtures, AFileInUtf8IsRefusedForItsEncoding) {
    // Appended only when the reader judges a failing file to be UTF-8. The last case expects its
    // message without it.
    const QString hint = QStringLiteral(
        ". O arquivo está em UTF-8 e deve estar em Windows-1252, a codificação dos "
        "bancos");
    QTemporaryDir dir;
    // Increments inside written, giving each file its own name (retorno1.ret, retorno2.ret, and so
    // on) inside the temporary directory.
    int files = 0;
    // Writes the fixture's lines, changed by `change`, in UTF-8 or Windows-1252, to a new file.
    auto written = [&](const char* fixture, const std::function<void(QStringList&)>& change,
                       bool utf8) {
        // loadLines decodes the fixture as text, so change edits characters, and the chosen
        // encoding then decides the bytes written.
        QStringList lines = loadLines(fixturePath(fixture));
        change(lines);
        QString path = dir.filePath(QStringLiteral("retorno%1.ret").arg(++files));
        if (utf8) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // Writes UTF-8 with no byte-order mark and CR LF after every line, the last included.
            // Without the mark, the reader takes the file for Windows-1252.
            file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        } else {
            // saveLines writes Windows-1252, as LinesAreWrittenInTheSameCodePage checks, so this
            // file's line lengths stay in characters.
            saveLines(path, lines);
        }
        return path;
    };
    // Leaves the lines unchanged; only the encoding differs from the fixture.
    const auto asIs = [](QStringList&) {};
    struct Case {
        const char* what;
        QString path;
        QString message;
    };
    // Only the header changes. The file then fails as an unrecognized return, so its message
    // starts with the path instead of a line number.
    const QString accentedHeader = written(
        "retorno_341_cnab400.ret",
        [](QStringList& lines) { lines[0].replace(QStringLiteral("FRIGORIFICO"), "FRIGORÍFICO"); },
        true);
    // A writer that pads each record to 400 bytes of UTF-8 leaves it the record's width when read
    // as Windows-1252, its accented names then read as two or three characters each.
    const auto paddedTo400Bytes = [](QStringList& lines) {
        for (QString& line : lines)
            line.remove(360, line.toUtf8().size() - 400);
    };
    const Case cases[] = {
        {"CNAB400 padded to 400 bytes", written("retorno_341_cnab400.ret", paddedTo400Bytes, true),
         "Linha 2 do arquivo retorno tem 392 caracteres em UTF-8; o registro tem 400 caracteres" +
             hint},
        {"CNAB400", written("retorno_104_cnab400.ret", asIs, true),
         "Linha 2 do arquivo retorno tem 403 caracteres; o registro tem 400 caracteres" + hint},
        {"CNAB240", written("retorno_104_cnab240.ret", asIs, true),
         "Linha 3 do arquivo retorno tem 246 caracteres; o registro tem 240 caracteres" + hint},
        {"an accented header", accentedHeader,
         accentedHeader + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400" +
             hint},
        {"a line too long in Windows-1252",
         written(
             "retorno_104_cnab400.ret", [](QStringList& lines) { lines[2] += "ÇÃ"; }, false),
         "Linha 3 do arquivo retorno tem 402 caracteres; o registro tem 400 caracteres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new reader for each case, so no earlier failure's state affects the message.
        TwzCobranca cobranca;
        cobranca.NomeArquivo = c.path;
        // Compares the full message text, so a change to the hint's wording or to the line count
        // breaks the matching cases.
        EXPECT_EQ(messageOf([&] { cobranca.LerRetorno(); }), c.message);
    }
}

// Lines end at a carriage return, a line feed or both in either order, as bank systems write
// them. A DOS end-of-file byte, with or without line ends after it, and the empty lines closing a
// file are no lines; an empty line inside is one.
TEST(ReturnFixtures, LinesEndAtACarriageReturnALineFeedOrBoth) {
    QTemporaryDir dir;
    // Every case rewrites this one path. Opening with WriteOnly truncates it, so no bytes remain
    // from the case before.
    const QString path = dir.filePath(QStringLiteral("linhas.ret"));
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    };
    // Example of mixed ends: "A\n\rB\r\nC\n\r\n\rD" splits at \n\r, \r\n, \n\r and \n\r again. The
    // last of these closes an empty line, giving A, B, C, "" and D.
    const Case cases[] = {
        {"carriage returns", "A\rB\r", {"A", "B"}},
        {"line feeds, none after the last line", "A\nB", {"A", "B"}},
        {"every kind of end", "A\r\nB\rC\nD", {"A", "B", "C", "D"}},
        {"a carriage return after a line feed", "A\n\rB\n\r", {"A", "B"}},
        {"line feeds and carriage returns in either order",
         "A\n\rB\r\nC\n\r\n\rD",
         {"A", "B", "C", "", "D"}},
        {"an empty line inside", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"empty lines at the end", "A\r\nB\r\n\r\n\n", {"A", "B"}},
        {"an end-of-file byte after the last end", "A\r\nB\r\n\x1A", {"A", "B"}},
        {"an end-of-file byte closing the last line", "A\rB\x1A", {"A", "B"}},
        {"an end-of-file byte followed by a line end", "A\r\nB\r\n\x1A\r\n", {"A", "B"}},
        {"an end-of-file byte closing the last line, then a line feed", "A\nB\x1A\n", {"A", "B"}},
        {"UTF-8 after a byte-order mark",
         "\xEF\xBB\xBF" + QStringLiteral("Ação\rB\r\x1A").toUtf8(),
         {"Ação", "B"}},
    };
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Reports the case's description with any mismatch, since the loop sets no SCOPED_TRACE.
        EXPECT_EQ(loadLines(path), c.lines) << c.what;
    }
}

TEST(ReturnFixtures, LinesAreWrittenInTheSameCodePage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linhas.txt"));
    // Pairs every character this test expects to write as one byte with three accented Latin
    // letters, followed by a second plain line.
    const QString text = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ÇÃé");
    saveLines(path, {text, QStringLiteral("ABC")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each character is one byte, and every line, the last included, ends with CR LF with no
    // byte-order mark.
    EXPECT_EQ(file.readAll(), QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
                                         "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E"
                                         "\x9F \xC7\xC3\xE9\r\nABC\r\n"));
    // Reading back must give the same characters, so writing and reading use the same code page.
    EXPECT_EQ(loadLines(path), (QStringList{text, QStringLiteral("ABC")}));
    // A character outside Windows-1252 is refused with a message that quotes it and names the
    // file.
    EXPECT_EQ(messageOf([&] { saveLines(path, {QStringLiteral("Ω")}); }),
              "O caractere \"Ω\" não pode ser gravado no arquivo " + path);
    // The refused save leaves the file with the contents the previous save wrote.
    EXPECT_EQ(loadLines(path), (QStringList{text, QStringLiteral("ABC")}));
}

// The blocks of a report after its file block, each ending with the line of dashes.
std::vector<QStringList> titleBlocks(const QStringList& report) {
    // Starts with one open block. Each line of 80 dashes closes the current block and opens the
    // next.
    std::vector<QStringList> blocks(1);
    // Skips the nine lines up to the end of the file block, so the first title block starts with
    // its leading empty line.
    for (const QString& line : report.mid(9)) {
        blocks.back().append(line);
        if (line == QString(80, u'-'))
            blocks.emplace_back();
    }
    // Drops the last open block: it is empty after a closing dash line, and otherwise holds
    // trailing lines with no dash line. A report without titles gives no blocks.
    blocks.pop_back();
    return blocks;
}

struct ReportCase {
    const char* file;
    QStringList fileLines;  // number, date, layout, movement
    std::vector<QStringList> titles;
};

// Wraps expected lines the way the report frames a title: an empty line before, then an empty line
// and 80 dashes after. titleBlocks keeps that framing.
QStringList block(const QStringList& lines) {
    return QStringList{""} + lines + QStringList{"", QString(80, u'-')};
}

const QString k341Cedente[] = {
    "CEDENTE", " Nome / CNPJ     : FRIGORIFICO ZELNA LTDA / 12.345.678/0001-90",
    " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-7", " Código cedente  : 12345-7"};

// Returned as a new list, so callers can take mid(2) to replace the name and bank lines for an
// individual beneficiary.
QStringList cedente341() {
    return QStringList(std::begin(k341Cedente), std::end(k341Cedente));
}

// conta is the agency, a slash and the account. codigo is the code line, or empty when the layout
// has no code.
QStringList cedente104(const QString& conta, const QStringList& codigo) {
    return QStringList{"CEDENTE", " Nome / CNPJ     : FRIGORIFICO ZELNA LTDA / 12.345.678/0001-90",
                       " Banco/Ag./Conta : 104-0 - Caixa Econ. Federal / " + conta} +
           codigo;
}

// Each report prints Valor do crédito as document minus expenses, discount, rebate and other
// expenses, plus interest and other credits; IOF is left out. For example, 1.500,00 − 2,50 − 10,00
// + 3,21 = 1.490,71, and for CNAB240 1.500,00 − 2,50 − 5,00 + 1,50 − 3,00 = 1.491,00.
TEST(ReturnFixtures, ReportShowsEveryTitlesOccurrenceAmountsAndDates) {
    const QStringList cedente240 =
        cedente104("01234 / 000000056789-0", {" Código cedente  : 0000000000654321-"});
    const QStringList cedente400 = cedente104("1234 / 00000056789-0", {});
    // The CPF mask printed for a payer whose type defaults to individual and whose document is
    // empty.
    const QString cpfVazio = QStringLiteral("   .   .   .   -  ");
    const ReportCase cases[] = {
        {"retorno_341_cnab400.ret",
         {"Número do arquivo: 42", "Data do arquivo  : 15/03/2025", "Layout do arquivo: CNAB400",
          "Tipo de movimento: Retorno"},
         {
             block(QStringList{"Tipo ocorrência  : O título foi liquidado",
                               "Seu número       : " + pad("PED-1001", 25),
                               "Nosso número     : 00012345", "Carteira         : 109",
                               "Data crédito     : 13/03/2025", "Valor documento  : 1.500,00",
                               "Despesa cobrança : 2,50", "Valor desconto   : 10,00",
                               "Valor mora/juros : 3,21", "Valor do crédito : 1.490,71"} +
                   cedente341() +
                   QStringList{"SACADO", " Nome / Inscrição: " +
                                             pad("CONFECÇÕES “BOA VISTA” – LTDA", 30) + " / "}),
             block(QStringList{"Tipo ocorrência  : Registro do título foi confirmado",
                               "Seu número       : " + pad("PED-1002", 25),
                               "Nosso número     : 00012346", "Carteira         : 109",
                               "Valor documento  : 250,00"} +
                   cedente341() +
                   QStringList{"SACADO",
                               " Nome / Inscrição: " + pad("MARIA JOSÉ D’ÁVILA", 30) + " / "}),
             block(QStringList{"Tipo ocorrência  : Débito de tarifas",
                               "Seu número       : " + pad("PED-1003", 25),
                               "Nosso número     : 00012347", "Carteira         : 112",
                               "Data crédito     : 14/03/2025", "Valor documento  : 123.456,78",
                               "Despesa cobrança : 1,75", "Valor abatimento : 50,00",
                               "Outros acréscimos: 3,99", "Valor IOF        : 0,12",
                               "Valor do crédito : 123.409,02", "CEDENTE",
                               " Nome / CPF      : FRIGORIFICO ZELNA LTDA / 000.123.456.789-09"} +
                   cedente341().mid(2) +
                   QStringList{"SACADO",
                               " Nome / Inscrição: " + pad("ATACADO EURO € LTDA", 30) + " / "}),
         }},
        {"retorno_653_cnab400.ret",
         {"Número do arquivo: 7", "Data do arquivo  : 02/04/2025", "Layout do arquivo: CNAB400",
          "Tipo de movimento: Retorno"},
         {
             block({"Tipo ocorrência  : O título foi liquidado",
                    "Seu número       : " + pad("CTR-77", 25), "Nosso número     : 24681357",
                    "Carteira         : 121", "Data crédito     : 02/04/2025",
                    "Valor documento  : 987,65", "Despesa cobrança : 3,90",
                    "Valor mora/juros : 4,50", "Valor do crédito : 988,25", "CEDENTE",
                    " Nome / CNPJ     : FRIGORIFICO ZELNA LTDA / 12.345.678/0001-90",
                    " Banco/Ag./Conta : 653-0 - Banco Indusval S. A. - Voiter / 0057 / 12345-7",
                    " Código cedente  : 12345-7", "SACADO",
                    " Nome / Inscrição: " + pad("DISTRIBUIDORA SUL", 30) + " / "}),
             block({"Tipo ocorrência  : O título foi baixado",
                    "Seu número       : " + pad("CTR-78", 25), "Nosso número     : 24681358",
                    "Carteira         : 121", "Valor documento  : 120,00", "CEDENTE",
                    " Nome / Inscrição: FRIGORIFICO ZELNA LTDA / 00000000000000",
                    " Banco/Ag./Conta : 653-0 - Banco Indusval S. A. - Voiter / 0057 / 12345-7",
                    " Código cedente  : 12345-7", "SACADO",
                    " Nome / Inscrição: " + pad("MERCADO NORTE", 30) + " / "}),
         }},
        {"retorno_104_cnab240.ret",
         {"Número do arquivo: 15", "Data do arquivo  : 17/03/2025", "Layout do arquivo: CNAB240",
          "Tipo de movimento: Retorno"},
         {
             // The payer's fifteen-digit inscription loses a leading zero, not its last digit.
             block(QStringList{"Tipo ocorrência  : O título foi liquidado",
                               "Seu número       : DUP-501    ", "Nosso número     : 0012345678",
                               "Data vencimento  : 10/03/2025", "Data crédito     : 15/03/2025",
                               "Valor documento  : 1.500,00", "Despesa cobrança : 2,50",
                               "Valor desconto   : 5,00", "Valor mora/juros : 1,50",
                               "Valor IOF        : 0,07", "Valor do crédito : 1.491,00"} +
                   cedente240 +
                   QStringList{"SACADO",
                               " Nome / CPF      : JOÃO D’ÁVILA – ME / 000.123.456.789-09"}),
             block(QStringList{"Tipo ocorrência  : Registro do título foi confirmado",
                               "Seu número       : DUP-502    ", "Nosso número     : 0012345679",
                               "Data vencimento  : 20/04/2025", "Valor documento  : 800,00"} +
                   cedente240 +
                   QStringList{"SACADO",
                               " Nome / CNPJ     : COMERCIAL “PRAIA” LTDA / "
                               "98.765.432/0001-10"}),
             block(
                 QStringList{"Tipo ocorrência  : Registro do título foi recusado",
                             "Motivo rejeição  : A0B1      ", "Seu número       : DUP-503    ",
                             "Nosso número     : 0012345680", "Data vencimento  : 30/04/2025",
                             "Valor documento  : 123,45"} +
                 cedente240 +
                 QStringList{"SACADO", " Nome / CPF      : ANA PAULA SOUZA / 000.987.654.321-00"}),
         }},
        {"retorno_104_cnab400.ret",
         {"Número do arquivo: 9", "Data do arquivo  : 18/03/2025", "Layout do arquivo: CNAB400",
          "Tipo de movimento: Retorno"},
         {
             block(QStringList{"Tipo ocorrência  : O título foi liquidado",
                               "Motivo rejeição  : 021",
                               "Seu número       : " + pad("ALUGUEL-03", 25),
                               "Nosso número     : 0000004321", "Carteira         : 14",
                               "Data crédito     : 18/03/2025", "Valor documento  : 2.100,00",
                               "Despesa cobrança : 1,99", "Valor desconto   : 20,00",
                               "Valor mora/juros : 0,90", "Outros acréscimos: 1,00",
                               "Valor do crédito : 2.079,91"} +
                   cedente400 +
                   QStringList{"SACADO", " Nome / CPF      : " + pad("IMOBILIÁRIA SÃO JOSÉ", 30) +
                                             " / " + cpfVazio}),
             block(QStringList{"Tipo ocorrência  : Registro do título foi confirmado",
                               "Motivo rejeição  : 001",
                               "Seu número       : " + pad("ALUGUEL-04", 25),
                               "Nosso número     : 0000004322", "Carteira         : 14",
                               "Valor documento  : 2.100,00"} +
                   cedente400 +
                   QStringList{"SACADO",
                               " Nome / CPF      : " + pad("PEDRO ALVES", 30) + " / " + cpfVazio}),
         }},
    };
    // Reads each fixture again from scratch and checks only its report.
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.file);
        TwzCobranca cobranca;
        cobranca.NomeArquivo = fixturePath(c.file);
        ASSERT_TRUE(cobranca.LerRetorno());
        // Indexes 3 to 6 hold the file lines, and titleBlocks starts at index 9.
        const QStringList report = cobranca.Relatorio();
        // The name line shows NomeArquivo exactly as set, so it is compared against the path
        // rather than a constant.
        EXPECT_EQ(report.at(2), "Nome do arquivo  : " + cobranca.NomeArquivo);
        EXPECT_EQ(report.mid(3, 4), c.fileLines);
        const std::vector<QStringList> blocks = titleBlocks(report);
        // ASSERT keeps the comparison loop within both vectors when a title block is missing or
        // extra.
        ASSERT_EQ(blocks.size(), c.titles.size());
        for (std::size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(blocks[i], c.titles[i]) << "title " << i + 1;
    }
}

}  // namespace
