// The generic slip layout: page, bands, the box grid of the three slip bands, captions,
// placeholders, rules, logos and the vector bar code; and the editing helpers its variants use.
#include <QHash>
#include <algorithm>
#include <stdexcept>

#include "bankslip/bank_logos.h"
#include "bankslip/slip_layout.h"
#include "platform/report/units.h"

using report::Align;
using report::Band;
using report::BandKind;

namespace {

// Interleaved 2 of 5 of the bank standard: a narrow module of 0.254 mm and wide elements three
// times as wide put the 44 digits in 102.9 mm.
constexpr double kNarrowMm = 0.254;
constexpr double kWideMm = 3 * kNarrowMm;

enum Style : unsigned { kPlain = 0, kBold = 1, kFramedSides = 2, kMemo = 4 };

// One component of the field table, with its place in each band; a null name or a zero width
// means the band does not hold it.
struct SlipComponent {
    const char* names[3];
    PixelRect at[3];
    double pointSize;
    unsigned style;
    Align align;
    const char* text;
    const char* textRegistration = nullptr;  // when it differs from `text`
    const char* textCompensation = nullptr;
};

const char* const kTypeableLinePlaceholder =
    "00000.0000 00000.000000 00000.000000 0 00000000000000";

// clang-format off
// Receipt / registration slip / compensation slip.
const SlipComponent kSlipComponents[] = {
    {{"txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"}, {{5,8,128,25}, {0,1,136,30}, {-1,6,136,30}}, 10, kBold, Align::Center, "txtNomeBanco"},
    {{"txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"}, {{136,5,84,30}, {136,1,84,30}, {136,6,84,30}}, 18, kBold | kFramedSides, Align::Center, "000-0"},
    {{"lblReciboSacado", nullptr, nullptr}, {{225,12,481,19}, {}, {}}, 11, kPlain, Align::Right, "Recibo do Pagador"},
    {{"lblReciboPagador", nullptr, nullptr}, {{224,0,481,19}, {}, {}}, 10, kPlain, Align::Right, "Recibo do Pagador"},
    {{"txtLinhaDigitavel", nullptr, nullptr}, {{224,17,481,18}, {}, {}}, 11, kPlain, Align::Right, kTypeableLinePlaceholder},
    {{nullptr, nullptr, "txtLinhaDigitavel3"}, {{}, {}, {225,16,481,19}}, 12, kPlain, Align::Center, kTypeableLinePlaceholder},
    {{nullptr, "lblFichaCaixa", nullptr}, {{}, {224,13,481,19}, {}}, 12, kPlain, Align::Right, "Ficha de Registro"},
    {{"lblLocalPagamento", "lblLocalPagamento2", "lblLocalPagamento3"}, {{2,37,510,19}, {3,33,510,11}, {2,37,510,11}}, 6, kPlain, Align::Left, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
    {{"txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"}, {{8,45,502,15}, {8,42,502,15}, {8,47,502,15}}, 8, kPlain, Align::Left, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
    {{"lblDataVencimento", "lblDataVencimento2", "lblDataVencimento3"}, {{516,36,53,11}, {516,33,190,11}, {516,37,190,11}}, 6, kPlain, Align::Left, "Vencimento"},
    {{"txtDataVencimento", "txtDataVencimento2", "txtDataVencimento3"}, {{512,45,177,17}, {511,42,179,16}, {510,46,179,16}}, 9, kBold, Align::Right, "Data Vencimento"},
    {{"lblNomeCedente", "lblNomeCedente2", "lblNomeCedente3"}, {{2,63,44,11}, {3,61,43,11}, {2,65,43,11}}, 6, kPlain, Align::Left, "Beneficiário"},
    {{"txtNomeCedente", "txtNomeCedente2", "txtNomeCedente3"}, {{48,61,460,15}, {48,59,460,15}, {48,63,457,15}}, 8, kPlain, Align::Left, "NOME DO BENEFICIARIO", nullptr, "NOME DO BENEFICIÁRIO"},
    {{"txtEnderecoCedente", "txtEnderecoCedente2", "txtEnderecoCedente3"}, {{2,74,507,8}, {3,72,507,8}, {2,76,503,8}}, 5, kPlain, Align::Left, "ENDERECO DO BENEFICIÁRIO"},
    {{"lblAgenciaCodigoCedente", "lblAgenciaCodigoCedente2", "lblAgenciaCodigoCedente3"}, {{516,61,190,11}, {516,59,190,11}, {516,61,190,11}}, 6, kPlain, Align::Left, "Agência/Código Beneficiario", "Agência/Código Beneficiário", "Agência/Código Beneficiário"},
    {{"txtAgenciaCodigoCedente", "txtAgenciaCodigoCedente2", "txtAgenciaCodigoCedente3"}, {{510,71,179,15}, {511,68,179,15}, {510,72,179,15}}, 8, kPlain, Align::Right, "Agência / Código Cedente", "Agência / Código Beneficiário", "Agência / Código Beneficiário"},
    {{"lblDataDocumento", "lblDataDocumento2", "lblDataDocumento3"}, {{2,84,129,11}, {3,81,129,11}, {2,85,129,11}}, 6, kPlain, Align::Left, "Data do Documento"},
    {{"txtDataDocumento", "txtDataDocumento2", "txtDataDocumento3"}, {{1,96,117,15}, {8,92,117,15}, {8,96,117,15}}, 8, kPlain, Align::Center, "Data documento"},
    {{"lblNumeroDocumento", "lblNumeroDocumento2", "lblNumeroDocumento3"}, {{132,84,95,11}, {131,81,95,11}, {132,85,95,11}}, 6, kPlain, Align::Left, "Número do Documento"},
    {{"txtNumeroDocumento", "txtNumeroDocumento2", "txtNumeroDocumento3"}, {{128,96,103,15}, {128,92,103,15}, {128,96,103,15}}, 8, kPlain, Align::Center, "Nr. documento"},
    {{"lblEspecieDocumento", "lblEspecieDocumento2", "lblEspecieDocumento3"}, {{234,84,69,11}, {234,81,69,11}, {234,85,69,11}}, 6, kPlain, Align::Left, "Espécie Doc."},
    {{"txtEspecieDocumento", "txtEspecieDocumento2", "txtEspecieDocumento3"}, {{230,96,79,15}, {230,92,79,15}, {230,96,79,15}}, 8, kPlain, Align::Center, "RE"},
    {{"lblAceite", "lblAceite2", "lblAceite3"}, {{314,84,61,11}, {314,81,61,11}, {314,85,61,11}}, 6, kPlain, Align::Left, "Aceite"},
    {{"txtAceite", "txtAceite2", "txtAceite3"}, {{309,95,71,15}, {310,92,71,15}, {310,96,71,15}}, 8, kPlain, Align::Center, "N"},
    {{"lblDataProcessamento", "lblDataProcessamento2", "lblDataProcessamento3"}, {{386,84,117,11}, {386,81,117,11}, {386,85,117,11}}, 6, kPlain, Align::Left, "Data do Processamento"},
    {{"txtDataProcessamento", "txtDataProcessamento2", "txtDataProcessamento3"}, {{381,96,128,15}, {381,92,128,15}, {381,96,128,15}}, 8, kPlain, Align::Center, "Data processamento"},
    {{"lblNossoNumero", "lblNossoNumero2", "lblNossoNumero3"}, {{516,84,190,13}, {516,81,190,11}, {516,85,190,11}}, 6, kPlain, Align::Left, "Nosso Número"},
    {{"txtNossoNumero", "txtNossoNumero2", "txtNossoNumero3"}, {{514,96,175,15}, {511,92,179,15}, {510,96,179,15}}, 8, kPlain, Align::Right, "Nosso Número"},
    {{"lblUsoBanco", "lblUsoBanco2", "lblUsoBanco3"}, {{2,109,91,11}, {3,105,91,11}, {2,109,91,11}}, 6, kPlain, Align::Left, "Uso do Banco"},
    {{"txtUsoBanco", "txtUsoBanco2", "txtUsoBanco3"}, {{3,120,91,15}, {3,116,91,15}, {2,120,91,15}}, 8, kPlain, Align::Center, "Uso do Banco"},
    {{"QRLabel1", "QRLabel2", "QRLabel3"}, {{99,109,22,11}, {99,105,22,11}, {99,109,22,11}}, 6, kPlain, Align::Left, "CIP"},
    {{"txtCIP", "txtCip2", "txtCIP3"}, {{99,120,25,15}, {99,116,25,15}, {99,120,25,15}}, 8, kPlain, Align::Center, "CIP"},
    {{"lblCarteira", "lblCarteira2", "lblCarteira3"}, {{132,109,45,11}, {132,105,45,11}, {132,109,45,11}}, 6, kPlain, Align::Left, "Carteira"},
    {{"txtCarteira", "txtCarteira2", "txtCarteira3"}, {{128,120,53,15}, {128,116,53,15}, {128,120,53,15}}, 8, kPlain, Align::Center, "Carteira"},
    {{"lblEspecieMoeda", "lblEspecieMoeda2", "lblEspecieMoeda3"}, {{184,109,47,33}, {184,105,47,11}, {184,109,47,11}}, 6, kPlain, Align::Left, "Espécie"},
    {{"txtEspecieMoeda", "txtEspecieMoeda2", "txtEspecieMoeda3"}, {{179,120,52,15}, {179,116,52,15}, {179,120,52,15}}, 8, kPlain, Align::Center, "R$"},
    {{"lblQuantidadeMoeda", "lblQuantidadeMoeda2", "lblQuantidadeMoeda3"}, {{233,110,54,11}, {234,105,143,11}, {234,109,143,11}}, 6, kPlain, Align::Left, "Quantidade"},
    {{"txtQuantidadeMoeda", "txtQuantidadeMoeda2", "txtQuantidadeMoeda3"}, {{230,120,153,15}, {230,116,153,15}, {230,120,153,15}}, 8, kPlain, Align::Center, "Quantidade Moeda"},
    {{"lblValorMoeda", "lblValorMoeda2", "lblValorMoeda3"}, {{386,109,117,13}, {386,105,117,11}, {386,109,117,11}}, 6, kPlain, Align::Left, "Valor"},
    {{"txtValorMoeda", "txtValorMoeda2", "txtValorMoeda3"}, {{381,120,128,15}, {381,116,128,15}, {381,120,128,15}}, 8, kPlain, Align::Center, "Valor Moeda"},
    {{"lblValorDocumento", "lblValorDocumento2", "lblValorDocumento3"}, {{516,109,101,11}, {516,105,190,11}, {516,109,190,11}}, 6, kPlain, Align::Left, "(=) Valor do Documento"},
    {{"txtValorDocumento", "txtValorDocumento2", "txtValorDocumento3"}, {{512,118,177,23}, {511,115,179,16}, {510,119,179,16}}, 9, kBold, Align::Right, "Valor Documento"},
    {{"lblInstrucoes", "lblInstrucoes2", "lblInstrucoes3"}, {{2,132,510,11}, {3,129,510,11}, {2,134,510,11}}, 6, kPlain, Align::Left, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"},
    {{"txtInstrucoes", "txtInstrucoes2", "txtInstrucoes3"}, {{7,144,502,105}, {8,141,502,105}, {8,145,502,105}}, 7, kMemo, Align::Justify, "Linha 1\nLinha 2\nLinha 3\nLinha 4\nLinha 5\nLinha 6\nLinha 7\nLinha 8\nLinha 9"},
    {{"lblValorDescontoAbatimento", "lblValorDescontoAbatimento2", "lblValorDescontoAbatimento3"}, {{516,133,190,11}, {516,129,190,11}, {516,133,190,11}}, 6, kPlain, Align::Left, "(-) Desconto/Abatimento"},
    {{"txtValorDescontoAbatimento", "txtValorDescontoAbatimento2", "txtValorDescontoAbatimento3"}, {{510,144,179,15}, {511,140,179,15}, {510,144,179,15}}, 8, kPlain, Align::Right, "Valor Desconto / Abatimento"},
    {{"lblOutrasDeducoes", "lblOutrasDeducoes2", "lblOutrasDeducoes3"}, {{516,157,190,11}, {516,155,190,11}, {516,159,190,11}}, 6, kPlain, Align::Left, "(-) Outras Deduções"},
    {{"txtValorDescontoAbatimentoB", "txtValorDescontoAbatimentoB2", "txtValorDescontoAbatimentoB3"}, {{510,168,179,15}, {511,164,179,15}, {510,168,179,15}}, 8, kPlain, Align::Right, "Valor Desconto / Abatimento B"},
    {{"lblValorMoraMulta", "lblMoraMulta2", "lblMoraMulta3"}, {{516,181,190,11}, {516,177,190,11}, {516,181,190,11}}, 6, kPlain, Align::Left, "(+) Mora/Multa"},
    {{"txtValorMoraMulta", "txtValorMoraMulta2", "txtValorMoraMulta3"}, {{510,192,179,15}, {511,187,179,15}, {510,191,179,15}}, 8, kPlain, Align::Right, "Valor Mora / Multa"},
    {{"lblOutrosAcrescimos", "lblOutrosAcrescimos2", "lblOutrosAcrescimos3"}, {{516,206,190,11}, {516,202,190,11}, {516,206,190,11}}, 6, kPlain, Align::Left, "(+) Outros Acréscimos"},
    {{"txtValorMoraMultaB", "txtValorMoraMultaB2", "txtValorMoraMultaB3"}, {{510,216,179,16}, {511,212,179,16}, {510,216,179,15}}, 8, kPlain, Align::Right, "Valor Mora / Multa B"},
    {{"lblValorCobrado", "lblValorCobrado2", "lblValorCobrado3"}, {{516,229,190,11}, {516,225,190,11}, {516,229,190,11}}, 6, kPlain, Align::Left, "(=) Valor Cobrado"},
    {{"txtValorCobrado", "txtValorCobrado2", "txtValorCobrado3"}, {{510,240,179,15}, {511,236,179,15}, {510,240,179,15}}, 8, kPlain, Align::Right, "Valor Cobrado"},
    {{"lblSacadoCPFCGC", "lblSacadoCPFCGC2", "lblSacadoCPFCGC3"}, {{516,253,190,11}, {516,249,190,11}, {516,253,190,11}}, 6, kPlain, Align::Left, "CPF/CNPJ do Pagador"},
    {{"txtSacadoCPFCGC", "txtSacadoCPFCGC2", "txtSacadoCPFCGC3"}, {{528,264,181,25}, {528,260,181,25}, {528,264,181,25}}, 8, kPlain, Align::Left, "CPF/CGC DO PAGADOR"},
    {{"lblCodigoBaixa", "lblCodigoBaixa2", "lblCodigoBaixa3"}, {{516,283,190,11}, {516,278,190,11}, {516,282,190,11}}, 6, kPlain, Align::Left, "Código de Baixa"},
    {{"txtCodigoBaixa", "txtCodigoBaixa2", "txtCodigoBaixa3"}, {{528,294,181,16}, {528,290,181,16}, {528,294,181,16}}, 8, kPlain, Align::Left, "CÓDIGO DE BAIXA"},
    {{"lblSacado", "lblSacado2", "lblSacado3"}, {{1,258,510,11}, {1,254,510,11}, {1,258,510,11}}, 6, kPlain, Align::Left, "Pagador"},
    {{"txtSacadoNome", "txtSacadoNome2", "txtSacadoNome3"}, {{32,256,475,15}, {36,252,471,15}, {32,256,475,15}}, 8, kPlain, Align::Left, "NOME DO PAGADOR"},
    {{"txtSacadoRuaNumeroComplemento", "txtSacadoRuaNumeroComplemento2", "txtSacadoRuaNumeroComplemento3"}, {{32,270,475,15}, {36,265,471,15}, {32,270,475,15}}, 8, kPlain, Align::Left, "RUA / NÚMERO / COMPLEMENTO"},
    {{"txtSacadoCEPBairroCidadeEstado", "txtSacadoCEPBairroCidadeEstado2", "txtSacadoCEPBairroCidadeEstado3"}, {{32,284,475,15}, {35,280,471,16}, {32,284,475,16}}, 8, kPlain, Align::Left, "CEP    BAIRRO    CIDADE    ESTADO"},
    {{"lblSacadoAvalista", nullptr, "lblSacadoAvalista3"}, {{1,298,510,11}, {}, {2,298,510,11}}, 6, kPlain, Align::Left, "Sacador / Avalista "},
    {{"txtSacadoAvalistaNome", nullptr, "txtSacadoAvalistaNome3"}, {{70,298,306,11}, {}, {70,298,306,11}}, 6, kBold, Align::Left, "NOME DO PAGADOR AVALISTA"},
    {{"txtSacadoAvalistaCPFCGC", nullptr, "txtSacadoAvalistaCPFCGC3"}, {{381,298,121,11}, {}, {381,298,121,11}}, 6, kBold, Align::Left, "NOME DO SACADOR AVALISTA"},
    {{"lblAutenticacaoMecanica", "lblAutenticacaoMecanica2", "lblAutenticacaoMecanica3"}, {{516,311,190,11}, {516,307,190,11}, {516,311,190,11}}, 6, kPlain, Align::Left, "Autenticação mecânica", nullptr, "Autenticação mecânica - Ficha de Compensação"},
    {{"lblRecebidoComCheque", nullptr, nullptr}, {{8,310,233,11}, {}, {}}, 6, kPlain, Align::Left, "Recebimento através do cheque núm.                             do banco"},
    {{"lblRecebidoComChequeB", nullptr, nullptr}, {{8,319,233,11}, {}, {}}, 6, kPlain, Align::Left, "Esta quitação só terá validade após o pagamento do cheque pelo"},
    {{"lblRecebidoComChequeC", nullptr, nullptr}, {{8,328,233,11}, {}, {}}, 6, kPlain, Align::Left, "banco pagador."},
};

// The delivery receipt; captions at 6 pt unless given.
struct DeliveryComponent {
    const char* name;
    PixelRect at;
    double pointSize;
    unsigned style;
    Align align;
    const char* text;
};
const DeliveryComponent kDeliveryComponents[] = {
    {"QRLabel7", {226,15,481,19}, 11, kPlain, Align::Right, "Comprovante de Entrega"},
    {"QRLabel8", {3,39,294,11}, 6, kPlain, Align::Left, "Beneficiário"},
    {"txtNomeCedenteEntrega", {3,49,294,13}, 7, kPlain, Align::Left, "NOME DO BENEFICIARIO"},
    {"QRLabel9", {304,39,135,18}, 6, kPlain, Align::Left, "Agência/Código Beneficiário"},
    {"txtAgenciaCodigoCedenteEntrega", {304,49,135,14}, 7, kPlain, Align::Left, "Agência / Código Cedente"},
    {"QRLabel30", {443,39,270,11}, 6, kPlain, Align::Center, "Motivos de não entrega(para uso da empresa entregadora)"},
    {"QRLabel31", {445,63,74,11}, 6, kPlain, Align::Left, "(  ) Mudou-se"},
    {"QRLabel32", {445,78,74,11}, 6, kPlain, Align::Left, "(  ) Recusado"},
    {"QRLabel33", {445,93,74,11}, 6, kPlain, Align::Left, "(  ) Desconhecido"},
    {"QRLabel34", {521,64,93,11}, 6, kPlain, Align::Left, "(  ) Ausente"},
    {"QRLabel35", {521,79,93,11}, 6, kPlain, Align::Left, "(  ) Não Procurado"},
    {"QRLabel36", {521,93,93,11}, 6, kPlain, Align::Left, "(  ) Endereço insuficiente"},
    {"QRLabel37", {616,65,98,11}, 6, kPlain, Align::Left, "(  ) Não existe n. indicado"},
    {"QRLabel38", {616,79,98,11}, 6, kPlain, Align::Left, "(  ) Falecido"},
    {"QRLabel39", {616,93,98,11}, 6, kPlain, Align::Left, "(  ) Outros(anotar no verso)"},
    {"QRLabel10", {3,63,291,11}, 6, kPlain, Align::Left, "Pagador"},
    {"txtSacadoNomeEntrega", {3,71,291,15}, 7, kPlain, Align::Left, "NOME DO PAGADOR"},
    {"QRLabel12", {304,63,89,11}, 6, kPlain, Align::Left, "Nosso Número"},
    {"txtNossoNumeroEntrega", {304,73,137,14}, 7, kPlain, Align::Left, "Nosso Número"},
    {"QRLabel14", {3,87,80,11}, 6, kPlain, Align::Left, "Vencimento"},
    {"txtDataVencimentoEntrega", {3,98,80,13}, 7, kPlain, Align::Left, "Data Vencimento"},
    {"QRLabel16", {87,87,113,11}, 6, kPlain, Align::Left, "N. do Documento"},
    {"txtNumeroDocumentoEntrega", {87,98,113,13}, 7, kPlain, Align::Left, "Nr. documento"},
    {"QRLabel18", {206,87,87,11}, 6, kPlain, Align::Left, "Espécie Moeda"},
    {"txtEspecieMoedaEntrega", {206,98,63,14}, 7, kPlain, Align::Center, "R$"},
    {"QRLabel19", {304,87,134,11}, 6, kPlain, Align::Left, "Valor do Documento"},
    {"txtValorDocumentoEntrega", {304,98,134,14}, 7, kPlain, Align::Left, "Valor Documento"},
    {"QRLabel22", {3,112,138,11}, 6, kPlain, Align::Left, "Recebi(emos) o bloqueto"},
    {"QRLabel23", {145,112,86,11}, 6, kPlain, Align::Left, "Data"},
    {"QRLabel24", {234,112,202,11}, 6, kPlain, Align::Left, "Assinatura"},
    {"QRLabel25", {442,112,86,11}, 6, kPlain, Align::Left, "Data"},
    {"QRLabel26", {532,112,184,11}, 6, kPlain, Align::Left, "Entregador"},
    {"lblLocalPagamentoEntrega", {3,137,613,11}, 6, kPlain, Align::Left, "Local de Pagamento"},
    {"txtLocalPagamentoEntrega", {3,148,613,13}, 7, kPlain, Align::Left, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
    {"QRLabel28", {619,136,86,11}, 6, kPlain, Align::Left, "Data Processamento"},
    {"txtDataProcessamentoEntrega", {619,148,90,15}, 7, kPlain, Align::Left, "Data processamento"},
    {"txtNomeBancoEntrega", {3,15,137,16}, 9, kBold, Align::Center, "txtNomeBanco"},
    {"txtCodigoBancoEntrega", {141,7,84,30}, 16, kBold | kFramedSides, Align::Center, "000-0"},
};

// Logo images: bank, then the image of each band (delivery, receipt, registration, compensation).
struct LogoImages {
    const char* bank;
    const char* names[4];
    PixelRect at[4];
};
const LogoImages kLogoImages[] = {
    {"399", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}, {{17,7,108,27}, {4,4,120,27}, {17,2,108,27}, {17,6,108,27}}},
    {"356", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}, {{2,3,136,19}, {3,2,120,32}, {2,0,133,29}, {2,2,132,32}}},
    {"748", {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}, {{3,3,136,32}, {1,2,134,33}, {1,-1,132,32}, {1,2,132,32}}},
    {"341", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}, {{1,3,136,32}, {1,1,123,32}, {1,-1,132,32}, {1,-1,132,32}}},
    {"653", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}, {{7,3,96,29}, {18,3,96,30}, {1,1,96,30}, {7,2,96,32}}},
    {"033", {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}, {{3,3,136,32}, {2,2,130,32}, {1,-1,132,32}, {1,2,132,32}}},
    {"246", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}, {{3,3,136,32}, {-4,2,134,32}, {1,-1,132,32}, {1,2,132,32}}},
    {"756", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}, {{3,5,136,32}, {1,2,134,32}, {1,-1,132,32}, {1,2,132,32}}},
    {"707", {nullptr, "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}, {{}, {1,2,134,32}, {4,4,130,27}, {1,2,135,32}}},
    {"224", {nullptr, "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}, {{}, {1,2,134,32}, {3,0,129,28}, {1,2,134,32}}},
    {"212", {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}, {{6,4,131,32}, {2,3,128,32}, {4,-1,132,32}, {-4,-1,132,32}}},
    {"643", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}, {{6,4,136,32}, {-4,-1,134,32}, {4,-1,132,32}, {1,1,132,32}}},
    {"329", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}, {{7,5,127,27}, {2,2,128,31}, {4,1,127,28}, {5,1,127,33}}},
    {"604", {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}, {{7,3,96,29}, {5,4,132,30}, {1,1,132,30}, {1,1,132,32}}},
    {"457", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}, {{7,6,127,27}, {3,2,129,31}, {2,2,128,31}, {2,2,128,31}}},
    {"094", {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}, {{5,5,127,27}, {3,2,129,31}, {4,1,128,31}, {3,3,128,31}}},
};

// Drawing order of the components that overlap at the top of each band, first to last.
const char* const kDeliveryStack[] = {
    "imgNomeBancoEntregaIndustrial", "imgNomeBancoEntregaPine", "imgNomeBancoEntregaSicoob",
    "imgNomeBancoEntregaSicredi", "imgNomeBancoEntrega", "txtNomeBancoEntrega",
    "imgNomeBancoEntregaReal", "imgNomeBancoEntregaItau", "imgNomeBancoEntregaSantander",
    "txtCodigoBancoEntrega", "imgNomeBancoEntregaABC", "imgNomeBancoEntregaOriginal",
    "imgNomeBancoEntregaVoiter", "imgNomeBancoEntregaQI", "imgNomeBancoEntregaUY3",
    "imgNomeBancoEntregaFinaxis"};
const char* const kReceiptStack[] = {
    "imgNomeBancoIndustrial", "imgNomeBancoFibra1", "imgNomeBancoPine1", "imgNomeBancoDaycoval1",
    "lblReciboSacado", "txtLinhaDigitavel", "imgNomeBancoSicoob", "imgNomeBancoSicredi",
    "txtNomeBanco", "imgNomeBanco", "imgNomeBancoReal", "imgNomeBancoItau",
    "imgNomeBancoSantander", "txtCodigoBanco", "imgNomeBancoABC", "imgNomeBancoOriginal",
    "lblReciboPagador", "imgNomeBancoVoiter", "imgNomeBancoQI", "imgNomeBancoUY3",
    "imgNomeBancoFinaxis"};
const char* const kRegistrationStack[] = {
    "imgNomeBancoIndustrial2", "imgNomeBancoPine2", "imgNomeBancoSicoob2",
    "imgNomeBancoSicredi2", "txtNomeBanco2", "imgNomeBanco2", "imgNomeBancoReal2",
    "imgNomeBancoItau2", "imgNomeBancoSantander2", "txtCodigoBanco2", "imgNomeBancoABC2",
    "imgNomeBancoOriginal2", "imgNomeBancoVoiter2", "imgNomeBancoQI2", "imgNomeBancoDaycoval2",
    "imgNomebancoFibra2", "imgNomeBancoUY32", "imgNomeBancoFinaxis2"};
const char* const kCompensationStack[] = {
    "imgNomeBancoOriginal3", "imgNomeBancoIndustrial3", "imgNomeBancoFibra3",
    "imgNomeBancoPine3", "imgNomeBancoDaycoval3", "imgNomeBancoSicoob3", "imgNomeBancoSicredi3",
    "txtNomeBanco3", "imgNomeBanco03", "imgNomeBancoReal3", "imgNomeBancoItau3",
    "imgNomeBancoSantander3", "txtLinhaDigitavel3", "txtCodigoBanco3", "imgCodigoBarras3",
    "imgNomeBancoABC3", "imgNomeBancoVoiter3", "imgNomeBancoQI3", "imgNomeBancoUY33",
    "imgNomeBancoFinaxis3"};

// Rules: horizontal at a top from left to right, vertical at a left from top to bottom.
struct Rule {
    double at, from, to;
};
struct BandRules {
    char prefix;
    std::vector<Rule> horizontal;
    std::vector<Rule> vertical;
};
const BandRules kDeliveryRules{
    'E',
    {{0,0,716}, {37,0,716}, {61,0,441}, {84,0,441}, {109,0,716}, {134,0,716}, {160,1,717}},
    {{0,0,161}, {85,85,110}, {143,110,135}, {203,85,110}, {232,110,135}, {300,37,110},
     {440,38,135}, {529,110,135}, {617,134,160}, {716,0,160}}};
const BandRules kSlipRules[3] = {
    {'R',
     {{35,0,717}, {58,0,716}, {83,1,717}, {108,1,717}, {132,1,717}, {156,512,717}, {180,512,717},
      {204,512,717}, {228,512,717}, {252,1,717}, {309,0,717}},
     {{0,36,309}, {96,109,134}, {125,84,132}, {180,109,133}, {229,84,132}, {309,84,108},
      {381,84,132}, {512,36,252}, {716,36,309}}},
    {'G',
     {{30,0,717}, {55,0,716}, {80,1,717}, {104,1,717}, {128,1,717}, {153,512,717}, {176,512,717},
      {200,512,717}, {224,512,717}, {248,1,717}, {304,1,717}},
     {{0,31,304}, {96,105,130}, {126,81,129}, {180,105,129}, {229,81,129}, {309,81,105},
      {381,81,129}, {512,31,248}, {716,31,304}}},
    {'C',
     {{36,0,717}, {59,0,716}, {84,0,716}, {108,0,716}, {132,0,716}, {156,512,717}, {180,512,717},
      {204,512,717}, {228,512,717}, {252,0,716}, {309,0,716}},
     {{0,37,310}, {96,109,134}, {125,85,133}, {180,109,133}, {229,85,132}, {309,85,109},
      {381,85,133}, {512,37,253}, {716,37,310}}},
};
// clang-format on

const QString kSlipBands[3] = {slip_bands::kRecibo, slip_bands::kFicha, slip_bands::kCompensacao};

QString latin(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

QRectF PixelRect::mm() const {
    return QRectF(report::pixelsToMm(left), report::pixelsToMm(top), report::pixelsToMm(width),
                  report::pixelsToMm(height));
}

double BarCodeElement::layout(const report::LayoutContext&, double top, report::Block& out) const {
    double x = rect.left();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const double width = pattern.at(i) == u'1' ? kWideMm : kNarrowMm;
        if (i % 2 == 0)
            out.items.emplace_back(report::BoxItem{name(),
                                                   QRectF(x, top, width, rect.height()),
                                                   report::BoxKind::Rectangle,
                                                   {},
                                                   false,
                                                   Qt::black,
                                                   0});
        x += width;
    }
    return rect.height();
}

TBoleto::TBoleto() {
    page.paper = report::paper::kA4;
    page.margins = {5, 0, 10, 10};
    printHeaderOnFirstPage = false;
    body().addBand(BandKind::Title, slip_bands::kEntrega, report::pixelsToMm(187));
    body().addBand(BandKind::SubDetail, slip_bands::kRecibo, report::pixelsToMm(367));
    body().addBand(BandKind::SubDetail, slip_bands::kFicha, report::pixelsToMm(339));
    body().addBand(BandKind::Summary, slip_bands::kCompensacao, report::pixelsToMm(378));
    logos_ = {{slip_bands::kEntrega, {}},
              {slip_bands::kRecibo, {}},
              {slip_bands::kFicha, {}},
              {slip_bands::kCompensacao, {}}};
    buildDeliveryReceipt();
    buildSlipBands();
}

const std::vector<TBoleto::Logo>& TBoleto::logos(const QString& bandName) const {
    for (const auto& [name, list] : logos_)
        if (name == bandName)
            return list;
    throw std::out_of_range("slip layout: no band " + bandName.toStdString());
}

Band& TBoleto::band(const QString& name) const {
    if (Band* found = body().findBand(name))
        return *found;
    throw std::out_of_range("slip layout: no band " + name.toStdString());
}

Band& TBoleto::bandOf(const report::Element& element) const {
    for (const auto& owned : body().bands())
        if (owned->find(element.name()) == &element)
            return *owned;
    throw std::out_of_range("slip layout: no band holds " + element.name().toStdString());
}

report::Label& TBoleto::addLabel(const QString& bandName, const QString& name, PixelRect at,
                                 double pointSize, const QString& caption, Align align, bool bold) {
    auto& added = band(bandName).add<report::Label>(name, at.mm(), caption);
    added.font.pointSize = pointSize;
    added.font.bold = bold;
    added.align = align;
    added.background = Qt::white;
    return added;
}

report::Image& TBoleto::addLogo(const QString& bandName, const QString& name, PixelRect at,
                                const QString& bank) {
    auto& added = band(bandName).add<report::Image>(name, at.mm());
    added.picture = bankLogo(bank);
    for (auto& [owner, list] : logos_)
        if (owner == bandName)
            list.push_back({name, bank});
    return added;
}

void TBoleto::addRule(const QString& bandName, char prefix, bool horizontal, double at, double from,
                      double to) {
    const QString name =
        QString(QChar(horizontal ? u'H' : u'V')) + QChar(prefix) + QString::number(at);
    // A horizontal rule is the top side of a box 2 pixels high, a vertical one the right side of
    // a box 1 pixel wide.
    const PixelRect box =
        horizontal ? PixelRect{from, at, to - from, 2} : PixelRect{at - 1, from, 1, to - from};
    auto& rule = band(bandName).add<report::Line>(
        name, box.mm(), horizontal ? report::LineSide::Top : report::LineSide::Right);
    rule.pen.width = report::pixelsToMm(1);
}

void TBoleto::addCutLine(const QString& bandName, char prefix, double top, double from, double to) {
    auto& cut = band(bandName).add<report::Line>(QStringLiteral("Corte%1").arg(QChar(prefix)),
                                                 PixelRect{from, top, to - from, 1}.mm());
    cut.pen.width = report::pixelsToMm(1);
    cut.pen.style = Qt::DotLine;
}

void TBoleto::remove(const QString& name) {
    report::Element* found = find(name);
    if (found == nullptr)
        throw std::out_of_range("slip layout: no element " + name.toStdString());
    for (auto& [owner, list] : logos_)
        std::erase_if(list, [&](const Logo& logo) { return logo.image == name; });
    bandOf(*found).remove(*found);
}

void TBoleto::removeLogos(const QString& bandName) {
    for (auto& [owner, list] : logos_)
        if (owner == bandName) {
            for (const Logo& logo : list)
                band(bandName).remove(*find(logo.image));
            list.clear();
        }
}

void TBoleto::move(const QString& name, PixelRect at) {
    report::Element* found = find(name);
    if (found == nullptr)
        throw std::out_of_range("slip layout: no element " + name.toStdString());
    found->rect = at.mm();
}

void TBoleto::moveDown(const QString& bandName, double fromTop, double by) {
    const double from = report::pixelsToMm(fromTop) - 1e-6;
    for (const auto& element : band(bandName).elements())
        if (element->rect.top() >= from)
            element->rect.translate(0, report::pixelsToMm(by));
}

void TBoleto::buildDeliveryReceipt() {
    const QString& e = slip_bands::kEntrega;
    QHash<QString, const DeliveryComponent*> stacked;
    for (const char* name : kDeliveryStack)
        stacked.insert(latin(name), nullptr);
    const auto addComponent = [&](const DeliveryComponent& c) {
        auto& added = addLabel(e, latin(c.name), c.at, c.pointSize, latin(c.text), c.align,
                               (c.style & kBold) != 0);
        if (c.style & kFramedSides)
            added.frame = report::kFrameLeft | report::kFrameRight;
    };
    for (const DeliveryComponent& c : kDeliveryComponents) {
        if (stacked.contains(latin(c.name)))
            stacked[latin(c.name)] = &c;
        else
            addComponent(c);
    }
    for (const char* name : kDeliveryStack) {
        if (const DeliveryComponent* c = stacked.value(latin(name))) {
            addComponent(*c);
            continue;
        }
        for (const LogoImages& logo : kLogoImages)
            if (logo.names[0] != nullptr && latin(logo.names[0]) == latin(name))
                addLogo(e, latin(name), logo.at[0], latin(logo.bank));
    }
    for (const Rule& r : kDeliveryRules.horizontal)
        addRule(e, 'E', true, r.at, r.from, r.to);
    for (const Rule& r : kDeliveryRules.vertical)
        addRule(e, 'E', false, r.at, r.from, r.to);
    addCutLine(e, 'E', 173, 1, 722);
}

void TBoleto::buildSlipBands() {
    const std::vector<const char*> stacks[3] = {
        {std::begin(kReceiptStack), std::end(kReceiptStack)},
        {std::begin(kRegistrationStack), std::end(kRegistrationStack)},
        {std::begin(kCompensationStack), std::end(kCompensationStack)}};
    for (int b = 0; b < 3; ++b) {
        const QString& bandName = kSlipBands[b];
        QHash<QString, const SlipComponent*> stacked;
        for (const char* name : stacks[b])
            stacked.insert(latin(name), nullptr);
        const auto addComponent = [&](const SlipComponent& c) {
            const char* text = c.text;
            if (b == 1 && c.textRegistration != nullptr)
                text = c.textRegistration;
            if (b == 2 && c.textCompensation != nullptr)
                text = c.textCompensation;
            const QString name = latin(c.names[b]);
            if (c.style & kMemo) {
                auto& memo =
                    band(bandName).add<report::Memo>(name, c.at[b].mm(), latin(text).split(u'\n'));
                memo.font.pointSize = c.pointSize;
                memo.align = c.align;
                memo.background = Qt::white;
                return;
            }
            auto& added = addLabel(bandName, name, c.at[b], c.pointSize, latin(text), c.align,
                                   (c.style & kBold) != 0);
            if (c.style & kFramedSides)
                added.frame = report::kFrameLeft | report::kFrameRight;
        };
        for (const SlipComponent& c : kSlipComponents) {
            if (c.names[b] == nullptr)
                continue;
            if (stacked.contains(latin(c.names[b])))
                stacked[latin(c.names[b])] = &c;
            else
                addComponent(c);
        }
        for (const char* name : stacks[b]) {
            const QString wanted = latin(name);
            if (const SlipComponent* c = stacked.value(wanted)) {
                addComponent(*c);
            } else if (wanted == QStringLiteral("imgCodigoBarras3")) {
                band(bandName).add<BarCodeElement>(wanted, PixelRect{0, 316, 415, 49}.mm());
            } else {
                for (const LogoImages& logo : kLogoImages)
                    if (logo.names[b + 1] != nullptr && latin(logo.names[b + 1]) == wanted)
                        addLogo(bandName, wanted, logo.at[b + 1], latin(logo.bank));
            }
        }
        const BandRules& rules = kSlipRules[b];
        for (const Rule& r : rules.horizontal)
            addRule(bandName, rules.prefix, true, r.at, r.from, r.to);
        for (const Rule& r : rules.vertical)
            addRule(bandName, rules.prefix, false, r.at, r.from, r.to);
    }
    addCutLine(slip_bands::kRecibo, 'R', 343, 1, 722);
    addCutLine(slip_bands::kFicha, 'G', 333, -1, 720);
}
