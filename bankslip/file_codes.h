// Codes that several file layouts share: inscription types, payer address fields, remittance codes.
#pragma once

#include <QString>
#include <cstddef>

#include "bankslip/code_table.h"
#include "bankslip/wz_cobranca.h"

// "01", "02" or "03".
QString inscriptionCode(TTipoInscricao tipo);
// "01" natural person, "02" company, anything else tiOutro.
TTipoInscricao inscriptionOfCode(const QString& code);
// "1" natural person, "2" company, anything else tiOutro.
TTipoInscricao inscriptionOfDigit(const QString& code);
// Rua + " " + Numero + " " + Complemento.
QString addressLine(const TwzEndereco& endereco);
using RemittanceCodes = CodeRow<TTipoOcorrencia, const char*>;
// The remittance codes the layouts share.
inline constexpr RemittanceCodes kSharedRemittanceCodes[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
};
// The layout's code of the occurrence, from its own table or else the shared one; empty when
// neither has it.
template <std::size_t N>
QString remittanceCode(const RemittanceCodes (&own)[N], TTipoOcorrencia ocorrencia) {
    return QString::fromLatin1(
        lookup(own, ocorrencia, lookup(kSharedRemittanceCodes, ocorrencia, nullptr)));
}
// "Nosso número: ... / Seu número: ...", the title as the files' messages name it.
QString titleIdentification(const TwzTitulo& titulo);
// The message for a title whose occurrence the layout has no code for.
QString invalidOccurrenceMessage(const TwzTitulo& titulo);
