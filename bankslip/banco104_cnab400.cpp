// Bank 104's CNAB400 remittance and return.
#include "bankslip/banco104_files.h"
#include "bankslip/cnab400_return.h"
#include "bankslip/field_format.h"
#include "bankslip/file_codes.h"
#include "bankslip/file_record.h"
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

namespace {

constexpr int kWidth = 400;

TTipoOcorrencia OcorrenciaRetorno(qint64 code) {
    switch (code) {
        case 1:
            return toRetornoRegistroConfirmado;
        case 2:
        case 23:
        case 24:
            return toRetornoBaixado;
        case 3:
            return toRetornoAbatimentoConcedido;
        case 4:
            return toRetornoAbatimentoCancelado;
        case 5:
            return toRetornoVencimentoAlterado;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 30:
            return toRetornoDadosAlterados;
        case 20:
            return toRetornoTituloEmSer;
        case 21:
        case 22:
            return toRetornoLiquidado;
        case 25:
            return toRetornoProtestado;
        case 26:
            return toRetornoEncaminhadoACartorio;
        case 27:
            return toRetornoProtestoSustado;
        case 28:
        case 29:
            return toRetornoProtestoOuSustacaoEstornado;
        case 31:
        case 32:
            return toRetornoDebitoTarifas;
        case 33:
            return toRetornoBaixaOuLiquidacaoEstornada;
        case 99:
            return toRetornoRegistroRecusado;
        default:
            return toRetornoOutrasOcorrencias;
    }
}

QString Header(const TwzCobranca& c, const TwzTitulo& t) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    return RecordBuilder(kWidth, QStringLiteral("cabeçalho do arquivo"))
        .Put(QStringLiteral("01REMESSA01"))
        .L(15, QStringLiteral("COBRANCA"))
        .Z(4, conta.CodigoAgencia)
        .Z(11, conta.NumeroConta)
        .L(1, conta.DigitoConta)
        .Blanks(4)
        .L(30, t.Cedente.Nome)
        .Z(3, conta.Banco.Codigo())
        .L(15, QStringLiteral("C ECON FEDERAL"))
        .Date(FileDate(c.DataArquivo), "ddMMyy")
        .Blanks(289)
        .Z(5, QString::number(c.NumeroArquivo))
        .Put(QStringLiteral("000001"))
        .Line();
}

QString Detail(const TwzTitulo& t, int index) {
    const TwzContaBancaria& conta = t.Cedente.ContaBancaria;
    const TwzEndereco& endereco = t.Sacado.Endereco;
    return RecordBuilder(kWidth, IdentificacaoTitulo(t))
        .Put(QStringLiteral("1"))
        .Put(InscricaoDoisDigitos(t.Cedente.TipoInscricao))
        .Z(14, t.Cedente.NumeroCPFCGC)
        .Z(4, conta.CodigoAgencia)
        .Z(11, conta.NumeroConta)
        .L(1, conta.DigitoConta)
        .Blanks(2)
        .Put(QStringLiteral("00"))
        .L(25, t.SeuNumero)
        .Z(10, t.NossoNumero)
        .Z(1, t.CalcularDigitoNossoNumero())
        .Blanks(3)
        .L(30, t.Instrucoes.join(u' '))
        .Z(2, t.Carteira)
        .Put(QStringLiteral("01"))
        .L(10, t.SeuNumero)
        .Date(t.DataVencimento, "ddMMyy")
        .Cents(13, t.ValorDocumento)
        .Z(3, conta.Banco.Codigo())
        .Zeros(5)
        .Put(QStringLiteral("09N"))
        .Date(t.DataDocumento, "ddMMyy")
        .Blanks(4)
        .Zeros(58)
        .Put(InscricaoDoisDigitos(t.Sacado.TipoInscricao))
        .Z(14, t.Sacado.NumeroCPFCGC)
        .L(40, t.Sacado.Nome)
        .L(40, EnderecoLinha(endereco))
        .L(12, endereco.Bairro)
        .ZeroFilledRight(8, endereco.CEP)
        .L(15, endereco.Cidade)
        .B(2, endereco.Estado)
        .Zeros(16)
        .Blanks(22)
        .Put(QStringLiteral("00001"))
        .Z(6, QString::number(index + 2))
        .Line();
}

}  // namespace

bool GerarRemessaCNAB400(TwzCobranca& cobranca, QStringList& remessa) {
    remessa.clear();
    const TwzTituloList& titulos = cobranca.Titulos;
    remessa.append(Header(cobranca, titulos.Items(0)));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TwzTitulo& t = titulos.Items(i);
        if (t.Cedente.ContaBancaria.Banco.CodigoTresDigitos() != u"104")
            throw SlipError(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                .arg(QString::fromLatin1(banco104::kCodigo),
                                     QString::fromUtf8(banco104::kNome)));
        remessa.append(Detail(t, i));
    }
    remessa.append(RecordBuilder(kWidth)
                       .Put(QStringLiteral("9"))
                       .Blanks(393)
                       .Z(6, QString::number(titulos.Count() + 2))
                       .Line());
    return true;
}

bool LerRetornoCNAB400(TwzCobranca& cobranca, const QStringList& retorno) {
    cobranca.Titulos = TwzTituloList();
    CheckReturnNotEmpty(retorno);
    if (retorno.at(0).size() != kWidth) {
        cobranca.LayoutArquivo = laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 "
                                       "bytes")
                            .arg(retorno.at(0).size()));
    }
    cobranca.LayoutArquivo = laCNAB400;
    if (!RetornoCobrancaCnab400(retorno.at(0)))
        throw SlipError(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    return LerTitulosCnab400(
        {QString::fromLatin1(banco104::kCodigo), banco104::OutroBanco(), 390, 394}, cobranca,
        retorno, [](const ReturnRecord& r, TwzTitulo& t) {
            TwzContaBancaria& conta = t.Cedente.ContaBancaria;
            conta.NumeroConta = r.Text(22, 32);
            conta.DigitoConta = r.Text(33, 33);
            t.NossoNumero = r.Text(63, 72);
            t.MotivoRejeicaoComando = r.Text(80, 82);
            t.TipoOcorrencia = OcorrenciaRetorno(r.Number(80, 82));
            t.Carteira = r.Text(107, 108);
            t.DataCredito = r.Date(294, 299);
        });
}
