// Inscription codes and address line of the file layouts.
#include "bankslip/file_codes.h"

// Every type other than natural person and company, tiOutro included, is written as "03", which
// inscriptionOfCode reads back as tiOutro.
QString inscriptionCode(TTipoInscricao tipo) {
    switch (tipo) {
        case tiPessoaFisica:
            return QStringLiteral("01");
        case tiPessoaJuridica:
            return QStringLiteral("02");
        default:
            return QStringLiteral("03");
    }
}

TTipoInscricao inscriptionOfCode(const QString& code) {
    if (code == u"01")
        return tiPessoaFisica;
    if (code == u"02")
        return tiPessoaJuridica;
    return tiOutro;
}

TTipoInscricao inscriptionOfDigit(const QString& code) {
    if (code == u"1")
        return tiPessoaFisica;
    if (code == u"2")
        return tiPessoaJuridica;
    return tiOutro;
}

// The two blanks are always written, so an address without Numero or Complemento keeps them;
// without a complement it ends in a blank.
QString addressLine(const TwzEndereco& endereco) {
    return endereco.Rua + u' ' + endereco.Numero + u' ' + endereco.Complemento;
}

QString titleIdentification(const TwzTitulo& titulo) {
    return QStringLiteral("Nosso número: %1 / Seu número: %2")
        .arg(titulo.NossoNumero, titulo.SeuNumero);
}

QString invalidOccurrenceMessage(const TwzTitulo& titulo) {
    return QStringLiteral("Ocorrência inválida em remessa - ") + titleIdentification(titulo);
}
