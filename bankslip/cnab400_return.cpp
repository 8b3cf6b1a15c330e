// The reading of CNAB400 returns that does not depend on the bank.
#include "bankslip/cnab400_return.h"

#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

constexpr int kWidth = 400;

// A record of a title: type 1.
bool isDetail(const QString& record) {
    return record.startsWith(u'1');
}

}  // namespace

bool isCnab400CollectionReturn(const QString& primeiraLinha) {
    return primeiraLinha.startsWith(QStringLiteral("02RETORNO01COBRANCA"));
}

bool readCnab400Titles(const Cnab400Retorno& layout, TwzCobranca& cobranca,
                       const QStringList& retorno,
                       const std::function<void(const ReturnRecord&, TwzTitulo&)>& detalhe) {
    const qsizetype last = retorno.size() - 1;
    // The records a title is read from, and the header and the trailer, have the layout's width;
    // those of other types between them are passed over whatever their width.
    for (qsizetype i = 0; i <= last; ++i)
        if (i == 0 || i == last || isDetail(retorno.at(i)))
            checkRecordWidth(retorno, i, kWidth);
    const ReturnRecord header(retorno, 0);
    if (header.text(77, 79) != layout.codigo)
        throw SlipError(layout.outroBanco);
    const QString nome = header.trimmed(47, 76);
    const TDateTime dataArquivo = header.date(95, 100);
    const int numeroArquivo =
        static_cast<int>(header.number(layout.numeroArquivoDe, layout.numeroArquivoAte, true));
    checkRecordType(retorno, static_cast<int>(last), 1, u'9');

    TwzTituloList lidos;
    TwzTitulo t;
    for (int i = 1; i < last; ++i) {
        // Records of other types (a type 2 of a bank's own data) carry no title.
        if (!isDetail(retorno.at(i)))
            continue;
        const ReturnRecord r(retorno, i);
        TwzCedente& cedente = t.Cedente;
        cedente.ContaBancaria.Banco.SetCodigo(layout.codigo);
        cedente.Nome = nome;
        cedente.TipoInscricao = inscriptionOfCode(r.text(2, 3));
        cedente.NumeroCPFCGC = r.text(4, 17);
        cedente.ContaBancaria.CodigoAgencia = r.text(18, 21);
        t.SeuNumero = r.text(38, 62);
        t.ValorDocumento = r.cents(153, 165);
        t.ValorDespesaCobranca = r.cents(176, 188);
        t.ValorIOF = r.cents(215, 227);
        t.ValorAbatimento = r.cents(228, 240);
        t.ValorDesconto = r.cents(241, 253);
        t.ValorMoraJuros = r.cents(267, 279);
        t.ValorOutrosCreditos = r.cents(280, 292, true);
        t.Sacado.Nome = r.text(325, 354);
        detalhe(r, t);
        lidos.Add(t);
    }
    cobranca.DataArquivo = dataArquivo;
    cobranca.NumeroArquivo = numeroArquivo;
    cobranca.Titulos = std::move(lidos);
    return true;
}
