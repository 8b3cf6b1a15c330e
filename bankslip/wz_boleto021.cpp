// The slip layout of bank 021: the generic layout without bank-name labels, with the bank's own
// logo on every band and the ASBACE key under the instruction memos of the three slip bands.
#include "bankslip/slip_layout.h"

namespace b = slip_bands;

TBoleto021::TBoleto021() {
    for (const QString& name : {b::kEntrega, b::kRecibo, b::kFicha, b::kCompensacao})
        removeLogos(name);
    for (const char* name :
         {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"})
        remove(QString::fromLatin1(name));
    addLogo(b::kEntrega, QStringLiteral("imgNomeBancoEntregaBanestes"), {2, 3, 136, 32}, "021");
    addLogo(b::kRecibo, QStringLiteral("imgNomeBancoBanestes1"), {2, 2, 131, 32}, "021");
    addLogo(b::kFicha, QStringLiteral("imgNomeBancoBanestes2"), {1, 0, 132, 28}, "021");
    addLogo(b::kCompensacao, QStringLiteral("imgNomeBancoBanestes3"), {4, 5, 128, 26}, "021");

    move(QStringLiteral("txtInstrucoes"), {7, 144, 502, 96});
    move(QStringLiteral("txtInstrucoes2"), {8, 140, 502, 96});
    move(QStringLiteral("txtInstrucoes3"), {8, 145, 502, 95});
    const std::pair<const QString&, PixelRect> keys[] = {{b::kRecibo, {5, 240, 504, 12}},
                                                         {b::kFicha, {5, 236, 504, 12}},
                                                         {b::kCompensacao, {5, 239, 504, 12}}};
    int number = 1;
    for (const auto& [bandName, at] : keys)
        addLabel(bandName, QStringLiteral("txtChaveASBACE%1").arg(number++), at, 6,
                 QStringLiteral("CHAVE ASBACE"), report::Align::Left, true);

    move(QStringLiteral("lblLocalPagamento"), {2, 37, 510, 20});
    move(QStringLiteral("txtCodigoBanco"), {135, 6, 84, 30});
}
