// The slip layout of bank 104: the generic layout with a taller payer's receipt that carries the
// bank's service numbers, no CIP box, narrower date and carteira boxes and the bank's one logo.
#include "bankslip/slip_layout.h"
#include "platform/report/units.h"

using report::Align;
namespace b = slip_bands;

TBoleto104::TBoleto104() {
    band(b::kRecibo).height = report::pixelsToMm(390);
    band(b::kCompensacao).height = report::pixelsToMm(380);
    remove(QStringLiteral("CorteR"));
    addCutLine(b::kRecibo, 'R', 380, 1, 722);

    // One logo per band, drawn over the band's name label.
    for (const QString& name : {b::kEntrega, b::kRecibo, b::kFicha, b::kCompensacao})
        removeLogos(name);
    move(QStringLiteral("txtNomeBancoEntrega"), {3, 15, 137, 16});
    move(QStringLiteral("txtNomeBanco"), {0, 10, 136, 19});
    move(QStringLiteral("txtNomeBanco2"), {0, 1, 136, 30});
    move(QStringLiteral("txtNomeBanco3"), {0, 10, 136, 19});
    addLogo(b::kEntrega, QStringLiteral("imgNomeBancoEntrega"), {3, 3, 136, 32}, "104");
    addLogo(b::kRecibo, QStringLiteral("imgNomeBanco"), {1, 2, 134, 32}, "104");
    addLogo(b::kFicha, QStringLiteral("imgNomeBanco2"), {1, -1, 132, 32}, "104");
    addLogo(b::kCompensacao, QStringLiteral("imgNomeBanco3"), {1, 2, 132, 32}, "104");

    // No CIP box; the document-date and carteira boxes end at 110 and 168.
    const char prefixes[3] = {'R', 'G', 'C'};
    const QString bands[3] = {b::kRecibo, b::kFicha, b::kCompensacao};
    // The generic boundaries (left, top, bottom) and where this layout draws them.
    const double boundaries[3][2][3] = {{{125, 84, 132}, {180, 109, 133}},
                                        {{126, 81, 129}, {180, 105, 129}},
                                        {{125, 85, 133}, {180, 109, 133}}};
    const double moved[2] = {110, 168};
    for (int i = 0; i < 3; ++i) {
        remove(QStringLiteral("QRLabel%1").arg(i + 1));
        remove(i == 1 ? QStringLiteral("txtCip2") : b::component("txtCIP", i));
        const QChar p = QChar(prefixes[i]);
        remove(QStringLiteral("V%1%2").arg(p).arg(96));
        for (int k = 0; k < 2; ++k) {
            const double* rule = boundaries[i][k];
            remove(QStringLiteral("V%1%2").arg(p).arg(rule[0]));
            addRule(bands[i], prefixes[i], false, moved[k], rule[1], rule[2]);
        }

        label(b::component("lblEspecieMoeda", i)).caption = QStringLiteral("Espécie Moeda");
        label(b::component("lblLocalPagamento", i)).caption = QStringLiteral("Local de Pagamento");
        label(i == 0 ? QStringLiteral("lblValorMoraMulta") : b::component("lblMoraMulta", i))
            .caption = QStringLiteral("(+) Mora/Multa/Juros");
        label(b::component("lblOutrasDeducoes", i)).caption =
            QStringLiteral("(-) Outras Deduções/Abatimentos");
        label(b::component("lblQuantidadeMoeda", i)).caption = QStringLiteral("Quantidade Moeda ");
        label(b::component("lblValorDescontoAbatimento", i)).caption =
            QStringLiteral("(-) Desconto");
        label(b::component("lblValorMoeda", i)).caption = QStringLiteral("xValor");
        memo(b::component("txtInstrucoes", i)).font.pointSize = 6;
    }
    // clang-format off
    const std::pair<const char*, PixelRect> moves[] = {
        {"lblDataDocumento", {2,84,99,11}}, {"lblDataDocumento2", {3,81,107,11}}, {"lblDataDocumento3", {2,85,106,11}},
        {"txtDataDocumento", {1,96,100,15}}, {"txtDataDocumento2", {8,92,100,15}}, {"txtDataDocumento3", {8,96,100,15}},
        {"lblNumeroDocumento", {113,84,95,11}}, {"lblNumeroDocumento2", {113,81,95,11}}, {"lblNumeroDocumento3", {113,85,95,11}},
        {"txtNumeroDocumento", {113,96,103,15}}, {"txtNumeroDocumento2", {113,92,103,15}}, {"txtNumeroDocumento3", {113,96,103,15}},
        {"lblCarteira", {114,109,45,11}}, {"lblCarteira2", {114,105,45,11}}, {"lblCarteira3", {116,109,46,11}},
        {"txtCarteira", {113,120,53,15}}, {"txtCarteira2", {113,116,53,15}}, {"txtCarteira3", {113,120,53,15}},
        {"lblEspecieMoeda", {172,109,55,33}}, {"lblEspecieMoeda2", {172,105,55,11}}, {"lblEspecieMoeda3", {172,109,55,11}},
        {"txtEspecieMoeda", {172,120,55,15}}, {"txtEspecieMoeda2", {172,116,55,15}}, {"txtEspecieMoeda3", {172,120,55,15}},
        {"lblQuantidadeMoeda", {233,110,68,11}}, {"txtAceite", {310,96,71,15}}, {"lblFichaCaixa", {222,11,483,19}},
        {"txtInstrucoes", {7,144,500,105}}, {"txtInstrucoes2", {8,140,500,105}}, {"txtInstrucoes3", {8,145,500,105}},
        {"txtLinhaDigitavel3", {224,17,481,19}}, {"txtSacadoNomeEntrega", {3,73,291,15}},
    };
    // clang-format on
    for (const auto& [name, at] : moves)
        move(QString::fromLatin1(name), at);
    move(QStringLiteral("imgCodigoBarras3"), {21, 316, 413, 50});

    // The payer's receipt: its own typeable line, always shown, and the bank's service numbers.
    remove(QStringLiteral("txtLinhaDigitavel"));
    remove(QStringLiteral("lblReciboPagador"));
    move(QStringLiteral("lblReciboSacado"), {581, 1, 125, 19});
    label(QStringLiteral("lblReciboSacado")).font.pointSize = 9;
    addLabel(b::kRecibo, QStringLiteral("txtLinhaDigitavel4"), {224, 16, 481, 19}, 12,
             QStringLiteral("00000.0000 00000.000000 00000.000000 0 00000000000000"),
             Align::Center);
    auto& service =
        band(b::kRecibo)
            .add<report::Memo>(
                QStringLiteral("QRMemo1"), PixelRect{43, 343, 633, 36}.mm(),
                QStringList{
                    QStringLiteral(
                        "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
                    QStringLiteral(
                        "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
                    QStringLiteral("Ouvidoria: 0800 725 7474    www.caixa.gov.br")});
    service.font.pointSize = 7;
    service.align = Align::Center;
}
