// The file object, written lines and return records of the file tests.
#include "tests/bankslip/file_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include "bankslip/clock.h"

std::unique_ptr<TwzTitulo> newFileTitle(const QString& bank) {
    auto t = std::make_unique<TwzTitulo>();
    TwzCedente& cedente = t->Cedente;
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.NumeroCPFCGC = QStringLiteral("12345678000190");
    cedente.Nome = QStringLiteral("Frigorífico Zelna Ltda");
    cedente.CodigoCedente = QStringLiteral("654321");
    cedente.ContaBancaria.Banco.SetCodigo(bank);
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t->SeuNumero = QStringLiteral("SN-1");
    t->NossoNumero = QStringLiteral("12345678");
    t->Carteira = QStringLiteral("12");
    t->NumeroDocumento = QStringLiteral("DOC1");
    t->DataVencimento = dayCountOf(2025, 3, 10);
    t->DataDocumento = dayCountOf(2025, 2, 1);
    t->ValorDocumento = Currency::fromCents(15000);
    t->ValorMoraJuros = Currency::fromCents(150);
    t->ValorAbatimento = Currency::fromCents(200);
    t->ValorIOF = Currency::fromCents(7);
    t->EspecieDocumento = edDuplicataMercantil;
    t->AceiteDocumento = adSim;
    TwzPessoa& sacado = t->Sacado;
    sacado.TipoInscricao = tiPessoaFisica;
    sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    sacado.Nome = QStringLiteral("João da Silva");
    sacado.Endereco.Rua = QStringLiteral("Rua A");
    sacado.Endereco.Numero = QStringLiteral("10");
    sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    sacado.Endereco.Bairro = QStringLiteral("Centro");
    sacado.Endereco.CEP = QStringLiteral("87654");
    sacado.Endereco.Cidade = QStringLiteral("Curitiba");
    sacado.Endereco.Estado = QStringLiteral("PR");
    return t;
}

FileFixture::FileFixture() {
    EXPECT_TRUE(dir_.isValid());
    cobranca.NomeArquivo = path(QStringLiteral("cobranca.txt"));
    cobranca.DataArquivo = dayCountOf(2026, 12, 15) + 0.5;
    setClock([] { return dayCountOf(2026, 12, 16); });
}

FileFixture::~FileFixture() {
    setClock({});
}

QStringList FileFixture::writtenLines() const {
    QFile file(cobranca.NomeArquivo);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r'));
    return lines;
}

void FileFixture::writeReturn(const QStringList& lines, const QByteArray& lineEnd,
                              const QByteArray& tail) {
    QFile file(cobranca.NomeArquivo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& line : lines)
        file.write(line.toLatin1() + lineEnd);
    file.write(tail);
}

Record& Record::at(int from, const QString& text) {
    line_.replace(from - 1, text.size(), text);
    return *this;
}
