// Codes that several file layouts share: inscription types and payer address fields.
#pragma once

#include <QString>

#include "bankslip/wz_cobranca.h"

// "01", "02" or "03".
QString inscriptionCode(TTipoInscricao tipo);
// "01" natural person, "02" company, anything else tiOutro.
TTipoInscricao inscriptionOfCode(const QString& code);
// "1" natural person, "2" company, anything else tiOutro.
TTipoInscricao inscriptionOfDigit(const QString& code);
// Rua + " " + Numero + " " + Complemento.
QString addressLine(const TwzEndereco& endereco);
// The remittance codes the layouts share: registrar "01", baixar "02", conceder abatimento "04",
// cancelar abatimento "05", alterar vencimento "06", protestar "09"; empty for any other.
QString sharedRemittanceCode(TTipoOcorrencia ocorrencia);
// "Nosso número: ... / Seu número: ...", the title as the files' messages name it.
QString titleIdentification(const TwzTitulo& titulo);
// The message for a title whose occurrence the layout has no code for.
QString invalidOccurrenceMessage(const TwzTitulo& titulo);
