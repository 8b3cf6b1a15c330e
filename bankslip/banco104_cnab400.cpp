// Bank 104's CNAB400 remittance and return.
#include "bankslip/banco104_files.h"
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
    return RecordBuilder(kWidth)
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
    return RecordBuilder(kWidth)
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
    if (retorno.isEmpty())
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (retorno.at(0).size() != kWidth) {
        cobranca.LayoutArquivo = laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 "
                                       "bytes")
                            .arg(retorno.at(0).size()));
    }
    cobranca.LayoutArquivo = laCNAB400;
    if (!retorno.at(0).startsWith(QStringLiteral("02RETORNO01COBRANCA")))
        throw SlipError(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    CheckRecordWidths(retorno, kWidth);
    const ReturnRecord header(retorno, 0);
    if (header.Text(77, 79) != u"104")
        throw SlipError(banco104::OutroBanco());
    const QString nome = header.Trimmed(47, 76);
    const TDateTime dataArquivo = header.Date(95, 100);
    const int numeroArquivo = static_cast<int>(header.Number(390, 394, true));
    const int last = static_cast<int>(retorno.size()) - 1;
    CheckRecordType(retorno, last, 1, u'9');

    TwzTituloList lidos;
    TwzTitulo t;
    for (int i = 1; i < last; ++i) {
        CheckRecordType(retorno, i, 1, u'1');
        const ReturnRecord r(retorno, i);
        TwzCedente& cedente = t.Cedente;
        TwzContaBancaria& conta = cedente.ContaBancaria;
        conta.Banco.SetCodigo(QStringLiteral("104"));
        cedente.Nome = nome;
        cedente.TipoInscricao = InscricaoDeDoisDigitos(r.Text(2, 3));
        cedente.NumeroCPFCGC = r.Text(4, 17);
        conta.CodigoAgencia = r.Text(18, 21);
        conta.NumeroConta = r.Text(22, 32);
        conta.DigitoConta = r.Text(33, 33);
        t.SeuNumero = r.Text(38, 62);
        t.NossoNumero = r.Text(63, 72);
        t.MotivoRejeicaoComando = r.Text(80, 82);
        t.TipoOcorrencia = OcorrenciaRetorno(r.Number(80, 82));
        t.Carteira = r.Text(107, 108);
        t.ValorDocumento = r.Cents(153, 165);
        t.ValorDespesaCobranca = r.Cents(176, 188);
        t.ValorIOF = r.Cents(215, 227);
        t.ValorAbatimento = r.Cents(228, 240);
        t.ValorDesconto = r.Cents(241, 253);
        t.ValorMoraJuros = r.Cents(267, 279);
        t.ValorOutrosCreditos = r.Cents(280, 292, true);
        t.DataCredito = r.Date(294, 299);
        t.Sacado.Nome = r.Text(325, 354);
        lidos.Add(t);
    }
    cobranca.DataArquivo = dataArquivo;
    cobranca.NumeroArquivo = numeroArquivo;
    cobranca.Titulos = std::move(lidos);
    return true;
}
