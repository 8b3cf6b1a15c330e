// TwzCobranca's file entry points: recognise the bank and the layout, hand the lines to the
// bank's rule class, write or read the file.
#include <QFileInfo>

#include "bankslip/bank_registry.h"
#include "bankslip/file_record.h"
#include "bankslip/text_file.h"
#include "bankslip/wz_cobranca.h"

bool TwzCobranca::GerarRemessa() {
    if (Titulos.Count() == 0)
        throw SlipError(QStringLiteral(
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const QString code = Titulos.Items(0).Cedente.ContaBancaria.Banco.threeDigitCode();
    QStringList remessa;
    const bool written =
        callBank(code, BankOperation::GerarRemessa, dispatch_messages::kRemessa,
                 [&](const BankRule& rule) { return rule.GerarRemessa(*this, remessa); });
    if (written)
        saveLines(NomeArquivo, remessa);
    return written;
}

bool TwzCobranca::LerRetorno() {
    clearReturn(*this);
    if (!QFileInfo(NomeArquivo).isFile())
        throw SlipError(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    const QStringList retorno = loadLines(NomeArquivo);
    if (retorno.size() <= 2)
        return false;
    const QString& first = retorno.at(0);
    QString code;
    if (first.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (first.at(142) != u'2')
            throw SlipError(
                NomeArquivo +
                QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        code = first.left(3);
    } else if (first.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!first.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
            throw SlipError(
                NomeArquivo +
                QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        code = first.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw SlipError(NomeArquivo +
                        QStringLiteral(" não é um arquivo de retorno de cobrança com "
                                       "layout CNAB240 ou CNAB400") +
                        utf8Hint(first, {240, 400}));
    }
    TipoMovimento = tmRetorno;
    return callBank(code, BankOperation::LerRetorno, dispatch_messages::kRetorno,
                    [&](const BankRule& rule) { return rule.LerRetorno(*this, retorno); });
}
