// The slip data of the bank slip component: a title (one slip) with its beneficiary, payer and
// guarantor, their addresses and bank accounts, the owning list of titles and the remittance or
// return file that holds it. Bank-specific behaviour is reached through the bank rule classes
// (bankslip/bank_rule.h), looked up by name; the data objects keep no bank state.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <typeinfo>
#include <vector>

#include "bankslip/bar_code.h"
#include "bankslip/currency.h"
#include "bankslip/day_count.h"

using TEstado = QString;  // at most 2 characters
using TCEP = QString;     // at most 8 digits

// The ordinals are stored and compared by files and layouts.
// clang-format off
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };
enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico,
    edDuplicataServicoIndicacao, edFatura, edLetraCambio, edMensalidadeEscolar,
    edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial, edNotaCreditoRural,
    edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro, edOutros,
    edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico, edWarrant
};
// 0 to 13: instructions sent in a remittance; 14 to 70: events reported in a return.
enum TTipoOcorrencia {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias, toRetornoRegistroConfirmado, toRetornoRegistroRecusado,
    toRetornoComandoRecusado, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada,
    toRetornoBaixado, toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};
// clang-format on

struct TwzEndereco {
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;

    void Assign(const TwzEndereco& AEndereco) { *this = AEndereco; }
};

// The bank of an account: empty or a three-digit code.
class TwzBanco {
  public:
    const QString& Codigo() const { return codigo_; }
    // Brought to three digits; "000" stores the empty code.
    void SetCodigo(const QString& value);
    // The code in three digits, "000" for the empty code.
    QString threeDigitCode() const;
    // Check digit of the code (modulo 11, base 9); empty for the empty code.
    QString Digito() const;
    // The name given by the bank's rule class.
    QString Nome() const;
    void Assign(const TwzBanco& ABanco) { SetCodigo(ABanco.Codigo()); }

  private:
    QString codigo_;
};

class TwzContaBancaria {
  public:
    TwzContaBancaria() = default;
    TwzContaBancaria(const TwzContaBancaria&) = delete;
    TwzContaBancaria& operator=(const TwzContaBancaria&) = delete;

    TwzBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;  // bank through which the slip is issued (237, 399, 457)
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;    // 1: the nosso número is shown with its check digit
    int NossoNumeroRegraPadrao = 0;  // 1: bank 237 shows the nosso número by its standard rule
    QString BoletoResponsabilidade;  // "S": issued under the guarantor's responsibility

    // Copies the account proper; the correspondent's fields, CIP and the two display choices
    // BoletoResponsabilidade and NossoNumeroRegraPadrao stay as they are.
    void Assign(const TwzContaBancaria& AContaBancaria);
};

class TwzPessoa {
  public:
    TwzPessoa() = default;
    TwzPessoa(const TwzPessoa&) = delete;
    TwzPessoa& operator=(const TwzPessoa&) = delete;
    virtual ~TwzPessoa() = default;

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;  // free-text address line of a beneficiary
    QString RazaoSocial;
    TwzEndereco Endereco;
    TwzContaBancaria ContaBancaria;

    void Assign(const TwzPessoa& APessoa);
};

class TwzCedente : public TwzPessoa {
  public:
    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;  // bank 653
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;  // "1": the payer's receipt shows the typeable line
    bool Cedente7posicoes = false;       // bank 104: a seven-digit beneficiary code

    // Everything of the person and the beneficiary codes; IdentificacaoEmpresa and
    // CodigoEmpresaBanco stay as they are.
    void Assign(const TwzCedente& ACedente);
};

class TBoleto;
class TBoleto104;
class TBoleto021;
class TBoletoSemRegistro;

// One slip. Freed with its owner, when it has one.
class TwzTitulo : public QObject {
  public:
    explicit TwzTitulo(QObject* AOwner = nullptr);

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TwzCedente Cedente;
    TwzPessoa Sacado;
    TwzPessoa SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataProcessamento = 0;
    TDateTime DataDocumento = 0;
    TDateTime DataVencimento = 0;
    TDateTime DataOcorrencia = 0;
    TDateTime DataCredito = 0;
    TDateTime DataAbatimento = 0;
    TDateTime DataDesconto = 0;
    TDateTime DataMoraJuros = 0;
    TDateTime DataProtesto = 0;
    TDateTime DataBaixa = 0;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    QString Parcela;  // installment (bank 756)
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;  // 1: registered billing
    QString DataJuliana;         // Julian date of unregistered slips of bank 399
    QString ChaveASBACE;         // set when the bar code is built: the free field of bank 021
    int GeraObsevacaoPadraoVariaveis = 0;

    // The check digit of the nosso número, as the title's bank computes it.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // The 44-digit bar code; sets ChaveASBACE. A title without a due date gets the factor "0000".
    // Refuses a due date outside the due-date factor's range, an amount that does not fit its ten
    // digits and a free field of other than 25 digits.
    TwzCobCodBar CodigoBarra();
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

    // Copies everything but DataJuliana and ChaveASBACE.
    void Assign(const TwzTitulo& ATitulo);

    // The printed slip (bankslip/slip_output.cpp), on the layout of the title's bank.
    void Imprimir();
    void Visualizar();  // returns when the preview closes
    // Writes the slip as a new PDF file in the user's private temporary folder and returns its
    // path; Operacao "I" then prints it, "V" previews it; OrigemGeracao other than "A" first
    // points the layout at a PDF printer. MensagemInstrucao receives the instruction lines.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao,
                     QStringList& MensagemInstrucao);
    // Page 1 of the generic layout at 96 dots per inch, in black and white, and its compensation
    // part.
    QImage ImagemBoleto();
    QImage ImagemFichaCompensacao();

  private:
    // Filling the layouts (bankslip/slip_fill.cpp).
    void PreencherBoleto(TBoleto& ABoleto);
    void PreencherBoleto104(TBoleto104& ABoleto);
    void PreencherBoleto021(TBoleto021& ABoleto);
    void PreencherBoletoSemRegistro(TBoletoSemRegistro& ABoleto);
    std::unique_ptr<TBoleto> filledLayout();
    void SelecionarImpressoraPDF(TBoleto& ABoleto);
    QString RenderizarPDF(TBoleto& ABoleto, const QString& Caminho, const QString& OrigemGeracao);
    QString NomeArquivoPDF() const;
};

// The titles of a file; the list owns them.
class TwzTituloList {
  public:
    // Appends a copy of the title (the caller keeps the original).
    int Add(const TwzTitulo& ATitulo);
    // Stores the title itself at the index.
    void Insert(int Index, std::unique_ptr<TwzTitulo> ATitulo);
    int IndexOf(const TwzTitulo* ATitulo) const;
    // Removes and frees the title; its former index, or -1.
    int Remove(const TwzTitulo* ATitulo);
    // The first title from AStartAt on that is exactly of class T (AExact) or of T or a class
    // derived from it; -1 when there is none.
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt) const;

    TwzTitulo& Items(int Index) const;
    // Stores the title itself, freeing the one it replaces.
    void SetItem(int Index, std::unique_ptr<TwzTitulo> ATitulo);
    int Count() const { return static_cast<int>(items_.size()); }

  private:
    void checkIndex(int Index, int limit) const;
    static void checkTitle(const TwzTitulo* ATitulo);
    std::vector<std::unique_ptr<TwzTitulo>> items_;
};

template <class T>
int TwzTituloList::FindInstanceOf(bool AExact, int AStartAt) const {
    for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
        TwzTitulo* item = items_[static_cast<std::size_t>(i)].get();
        if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<T*>(item) != nullptr)
            return i;
    }
    return -1;
}

// One remittance or return file. Freed with its owner, when it has one.
class TwzCobranca : public QObject {
  public:
    explicit TwzCobranca(QObject* AOwner = nullptr) : QObject(AOwner) {}

    QString NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TwzTituloList Titulos;

    // Writes the remittance file NomeArquivo from Titulos through the first title's bank,
    // replacing any file of that name at once; false, with no file written, when the bank
    // writes none.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos and the file's data; false when it has at
    // most two lines or the bank reads no files. On failure Titulos is left empty and the file's
    // date and number are 0.
    bool LerRetorno();
    // A readable report of the file and its titles, one entry per line (a title's instructions
    // in one entry), amounts and dates in the module's format settings. A bank without a rule
    // class raises its message and no report is returned.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
};
