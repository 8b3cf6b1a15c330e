// The choice of bank 104's layout for its remittance and return files.
#include "bankslip/banco104_files.h"

#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

QString banco104::otherBankMessage() {
    return QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
        .arg(QString::fromLatin1(kCodigo), QString::fromUtf8(kNome));
}

bool writeRemittance104(TwzCobranca& cobranca, QStringList& remessa) {
    switch (cobranca.LayoutArquivo) {
        case laCNAB240:
            return GerarRemessaCNAB240(cobranca, remessa);
        case laCNAB400:
            return GerarRemessaCNAB400(cobranca, remessa);
        default:
            return false;
    }
}

bool readReturn104(TwzCobranca& cobranca, const QStringList& retorno) {
    clearReturn(cobranca);
    checkReturnNotEmpty(retorno);
    const qsizetype width = retorno.at(0).size();
    if (width == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return LerRetornoCNAB240(cobranca, retorno);
    }
    if (width == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return LerRetornoCNAB400(cobranca, retorno);
    }
    cobranca.LayoutArquivo = laOutro;
    throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(width));
}
