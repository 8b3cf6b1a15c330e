// The reading of CNAB400 returns that does not depend on the bank.
#include "bankslip/cnab400_return.h"

#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {
constexpr int kWidth = 400;
}

bool RetornoCobrancaCnab400(const QString& primeiraLinha) {
    return primeiraLinha.startsWith(QStringLiteral("02RETORNO01COBRANCA"));
}

bool LerTitulosCnab400(const Cnab400Retorno& layout, TwzCobranca& cobranca,
                       const QStringList& retorno,
                       const std::function<void(const ReturnRecord&, TwzTitulo&)>& detalhe) {
    CheckRecordWidths(retorno, kWidth);
    const ReturnRecord header(retorno, 0);
    if (header.Text(77, 79) != layout.codigo)
        throw SlipError(layout.outroBanco);
    const QString nome = header.Trimmed(47, 76);
    const TDateTime dataArquivo = header.Date(95, 100);
    const int numeroArquivo =
        static_cast<int>(header.Number(layout.numeroArquivoDe, layout.numeroArquivoAte, true));
    const int last = static_cast<int>(retorno.size()) - 1;
    CheckRecordType(retorno, last, 1, u'9');

    TwzTituloList lidos;
    TwzTitulo t;
    for (int i = 1; i < last; ++i) {
        CheckRecordType(retorno, i, 1, u'1');
        const ReturnRecord r(retorno, i);
        TwzCedente& cedente = t.Cedente;
        cedente.ContaBancaria.Banco.SetCodigo(layout.codigo);
        cedente.Nome = nome;
        cedente.TipoInscricao = InscricaoDeDoisDigitos(r.Text(2, 3));
        cedente.NumeroCPFCGC = r.Text(4, 17);
        cedente.ContaBancaria.CodigoAgencia = r.Text(18, 21);
        t.SeuNumero = r.Text(38, 62);
        t.ValorDocumento = r.Cents(153, 165);
        t.ValorDespesaCobranca = r.Cents(176, 188);
        t.ValorIOF = r.Cents(215, 227);
        t.ValorAbatimento = r.Cents(228, 240);
        t.ValorDesconto = r.Cents(241, 253);
        t.ValorMoraJuros = r.Cents(267, 279);
        t.ValorOutrosCreditos = r.Cents(280, 292, true);
        t.Sacado.Nome = r.Text(325, 354);
        detalhe(r, t);
        lidos.Add(t);
    }
    cobranca.DataArquivo = dataArquivo;
    cobranca.NumeroArquivo = numeroArquivo;
    cobranca.Titulos = std::move(lidos);
    return true;
}
