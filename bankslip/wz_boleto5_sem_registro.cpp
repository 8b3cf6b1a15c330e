// The slip layout of unregistered billing ("CNR"): the generic layout in the older vocabulary
// (cedente, sacado), with an instalment box beside the due date, the beneficiary's address
// lines on the payer's receipt and only the HSBC and Banco Real logos.
#include "bankslip/slip_layout.h"
#include "platform/report/units.h"

using report::Align;
namespace b = slip_bands;

TBoletoSemRegistro::TBoletoSemRegistro() {
    band(b::kRecibo).height = report::pixelsToMm(388);
    move(QStringLiteral("QRLabel7"), {223, 15, 481, 19});
    move(QStringLiteral("txtSacadoNomeEntrega"), {3, 73, 291, 15});
    move(QStringLiteral("txtNossoNumeroEntrega"), {304, 73, 137, 13});

    // Logos: HSBC and Banco Real only, over the name labels.
    for (const QString& name : {b::kEntrega, b::kRecibo, b::kFicha, b::kCompensacao})
        removeLogos(name);
    move(QStringLiteral("txtNomeBancoEntrega"), {2, 5, 137, 29});
    move(QStringLiteral("txtNomeBanco"), {0, 5, 136, 30});
    move(QStringLiteral("txtNomeBanco2"), {0, 1, 136, 30});
    move(QStringLiteral("txtNomeBanco3"), {-1, 6, 136, 30});
    const QString bands[4] = {b::kEntrega, b::kRecibo, b::kFicha, b::kCompensacao};
    // clang-format off
    const char* const hsbc[4] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
    const PixelRect hsbcAt[4] = {{17,7,108,27}, {17,6,108,27}, {17,2,108,27}, {17,6,108,27}};
    const char* const real[4] = {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"};
    const PixelRect realAt[4] = {{2,3,136,32}, {2,2,132,32}, {2,0,133,29}, {2,2,132,32}};
    // clang-format on
    for (int i = 0; i < 4; ++i) {
        addLogo(bands[i], QString::fromLatin1(hsbc[i]), hsbcAt[i], "399");
        addLogo(bands[i], QString::fromLatin1(real[i]), realAt[i], "356");
    }

    // The older vocabulary.
    label(QStringLiteral("QRLabel8")).caption = QStringLiteral("Cedente");
    label(QStringLiteral("QRLabel10")).caption = QStringLiteral("Sacado");
    label(QStringLiteral("QRLabel9")).caption = QStringLiteral("Agência/Código Cedente");
    label(QStringLiteral("txtNomeCedenteEntrega")).caption = QStringLiteral("NOME DO CEDENTE");
    label(QStringLiteral("txtSacadoNomeEntrega")).caption = QStringLiteral("NOME DO SACADO");
    label(QStringLiteral("lblRecebidoComChequeC")).caption = QStringLiteral("banco sacado.");
    for (int i = 0; i < 3; ++i) {
        label(b::component("lblNomeCedente", i)).caption = QStringLiteral("Cedente");
        label(b::component("lblSacado", i)).caption = QStringLiteral("Sacado");
        label(b::component("lblAgenciaCodigoCedente", i)).caption =
            QStringLiteral("Agência/Código Cedente");
        label(b::component("lblDataDocumento", i)).caption = QStringLiteral("Data de Emissão");
        label(b::component("lblSacadoCPFCGC", i)).caption = QStringLiteral("CPF/CNPJ do Sacado");
        label(b::component("lblInstrucoes", i)).caption = QStringLiteral(
            "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade "
            "do cedente.)");
        label(b::component("txtNomeCedente", i)).caption = QStringLiteral("NOME DO CEDENTE");
        label(b::component("txtSacadoNome", i)).caption = QStringLiteral("NOME DO SACADO");
        label(b::component("txtSacadoCPFCGC", i)).caption = QStringLiteral("CPF/CGC DO SACADO");
        if (i != 1) {
            label(b::component("txtSacadoAvalistaNome", i)).caption =
                QStringLiteral("NOME DO SACADOR AVALISTA");
        }

        // No CIP box, no beneficiary address label; the two deduction and addition captions
        // become fixed labels.
        remove(QStringLiteral("QRLabel%1").arg(i + 1));
        remove(i == 1 ? QStringLiteral("txtCip2") : b::component("txtCIP", i));
        remove(b::component("txtEnderecoCedente", i));
        remove(b::component("lblOutrasDeducoes", i));
        remove(b::component("lblOutrosAcrescimos", i));
    }
    remove(QStringLiteral("txtLinhaDigitavel"));
    remove(QStringLiteral("lblReciboPagador"));

    // The payer's receipt: every box row from the document date down sits 30 pixels lower, under
    // the beneficiary's two address lines, on a grid of its own.
    std::vector<QString> genericRules;
    for (const auto& element : band(b::kRecibo).elements())
        if (element->name().startsWith(QStringLiteral("HR")) ||
            element->name().startsWith(QStringLiteral("VR")) ||
            element->name() == QStringLiteral("CorteR"))
            genericRules.push_back(element->name());
    for (const QString& name : genericRules)
        remove(name);
    moveDown(b::kRecibo, 83, 30);
    for (const char* name : {"lblValorMoeda", "txtAceite"})
        find(QString::fromLatin1(name))->rect.translate(0, report::pixelsToMm(1));
    move(QStringLiteral("lblUsoBanco"), {2, 139, 129, 11});
    move(QStringLiteral("txtUsoBanco"), {8, 150, 117, 15});
    move(QStringLiteral("lblNomeCedente"), {2, 61, 510, 11});
    move(QStringLiteral("txtNomeCedente"), {8, 71, 502, 15});
    addLabel(b::kRecibo, QStringLiteral("QRLabel5"), {225, 14, 285, 19}, 12,
             QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"), Align::Right);
    move(QStringLiteral("lblReciboSacado"), {406, 14, 296, 19});
    label(QStringLiteral("lblReciboSacado")).caption = QStringLiteral("Recibo do Sacado");
    label(QStringLiteral("lblReciboSacado")).font.pointSize = 12;
    addLabel(b::kRecibo, QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), {8, 86, 475, 15},
             8, QStringLiteral("RUA / NÚMERO / COMPLEMENTO / BAIRRO"));
    addLabel(b::kRecibo, QStringLiteral("txtCedenteCEPEstado"), {8, 100, 475, 15}, 8,
             QStringLiteral("CEP    CIDADE    ESTADO"));
    addLabel(b::kRecibo, QStringLiteral("lbUsoBanco"), {516, 86, 190, 13}, 6,
             QStringLiteral("Para Uso do Banco"));
    for (double top : {35, 59, 83, 113, 138, 162, 282, 340})
        addRule(b::kRecibo, 'R', true, top, 0, 717);
    for (double top : {186, 210, 234, 258})
        addRule(b::kRecibo, 'R', true, top, 512, 717);
    // clang-format off
    const double receiptVertical[][3] = {{0,35,341}, {716,35,341}, {125,114,162}, {229,114,162},
                                         {382,114,162}, {181,139,163}, {309,114,138},
                                         {511,36,282}, {603,35,60}};
    // clang-format on
    for (const auto& rule : receiptVertical)
        addRule(b::kRecibo, 'R', false, rule[0], rule[1], rule[2]);
    addCutLine(b::kRecibo, 'R', 383, 1, 722);

    // The registration and compensation slips keep the generic grid with a few moves.
    remove(QStringLiteral("VG96"));
    remove(QStringLiteral("VC96"));
    remove(QStringLiteral("HG55"));
    addRule(b::kFicha, 'G', true, 57, 0, 716);
    remove(QStringLiteral("HC59"));
    addRule(b::kCompensacao, 'C', true, 60, 0, 716);
    addRule(b::kFicha, 'G', false, 603, 31, 57);
    addRule(b::kCompensacao, 'C', false, 603, 37, 60);
    // clang-format off
    const std::pair<const char*, PixelRect> moves[] = {
        {"lblUsoBanco2", {3,105,129,11}}, {"txtUsoBanco2", {8,116,117,15}},
        {"lblUsoBanco3", {2,109,129,11}}, {"txtUsoBanco3", {8,120,117,15}},
        {"txtLocalPagamento2", {8,44,502,15}}, {"txtAgenciaCodigoCedente2", {517,68,179,15}},
        {"txtSacadoNome2", {32,252,475,15}}, {"txtSacadoRuaNumeroComplemento2", {32,265,475,15}},
        {"txtSacadoCEPBairroCidadeEstado2", {31,280,475,16}}, {"txtLocalPagamento3", {8,48,502,15}},
        {"txtLinhaDigitavel3", {224,17,481,19}}, {"imgCodigoBarras3", {0,316,389,49}},
        {"lblNomeCedente2", {3,58,510,11}}, {"lblNomeCedente3", {2,61,510,11}},
        {"txtNomeCedente2", {8,68,502,15}}, {"txtNomeCedente3", {6,72,502,15}},
        {"lblDataVencimento", {608,36,53,11}}, {"lblDataVencimento2", {608,33,53,11}}, {"lblDataVencimento3", {608,37,53,11}},
        {"txtDataVencimento", {615,46,98,17}}, {"txtDataVencimento2", {615,43,98,16}}, {"txtDataVencimento3", {615,47,98,16}},
    };
    const PixelRect deductionsAt[3][2] = {{{516,187,190,11}, {516,236,190,11}},
                                          {{516,155,190,11}, {516,202,190,11}},
                                          {{516,159,190,11}, {516,206,190,11}}};
    const char* const deductionNames[3][2] = {{"QRLabel1", "QRLabel2"}, {"QRLabel11", "QRLabel13"},
                                              {"QRLabel3", "QRLabel4"}};
    const PixelRect parcelaLabelAt[3] = {{516,36,53,11}, {516,33,53,11}, {516,37,53,11}};
    const PixelRect parcelaAt[3] = {{519,46,78,17}, {519,43,78,18}, {519,47,78,16}};
    // clang-format on
    for (const auto& [name, at] : moves)
        move(QString::fromLatin1(name), at);
    const QString slipBands[3] = {b::kRecibo, b::kFicha, b::kCompensacao};
    for (int i = 0; i < 3; ++i) {
        label(b::component("txtDataVencimento", i)).align = Align::Center;
        addLabel(slipBands[i], QString::fromLatin1(deductionNames[i][0]), deductionsAt[i][0], 6,
                 QStringLiteral("(-) Outras Deduções"));
        addLabel(slipBands[i], QString::fromLatin1(deductionNames[i][1]), deductionsAt[i][1], 6,
                 QStringLiteral("(+) Outros Acréscimos"));
        addLabel(slipBands[i], b::component("lblParcela", i), parcelaLabelAt[i], 6,
                 QStringLiteral("Parcela"));
        addLabel(slipBands[i], b::component("txtParcela", i), parcelaAt[i], 9,
                 QStringLiteral("Parcela"), Align::Center, true);
    }
}
