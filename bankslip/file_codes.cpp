// Inscription codes and address line of the file layouts.
#include "bankslip/file_codes.h"

QString InscricaoDoisDigitos(TTipoInscricao tipo) {
    switch (tipo) {
        case tiPessoaFisica:
            return QStringLiteral("01");
        case tiPessoaJuridica:
            return QStringLiteral("02");
        default:
            return QStringLiteral("03");
    }
}

TTipoInscricao InscricaoDeDoisDigitos(const QString& code) {
    if (code == u"01")
        return tiPessoaFisica;
    if (code == u"02")
        return tiPessoaJuridica;
    return tiOutro;
}

TTipoInscricao InscricaoDeUmDigito(const QString& code) {
    if (code == u"1")
        return tiPessoaFisica;
    if (code == u"2")
        return tiPessoaJuridica;
    return tiOutro;
}

QString EnderecoLinha(const TwzEndereco& endereco) {
    return endereco.Rua + u' ' + endereco.Numero + u' ' + endereco.Complemento;
}

QString OcorrenciaInvalida(const TwzTitulo& titulo) {
    return QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
        .arg(titulo.NossoNumero, titulo.SeuNumero);
}
