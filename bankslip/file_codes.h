// Codes that several file layouts share: inscription types and payer address fields.
#pragma once

#include <QString>

#include "bankslip/wz_cobranca.h"

// "01", "02" or "03".
QString InscricaoDoisDigitos(TTipoInscricao tipo);
// "01" natural person, "02" company, anything else tiOutro.
TTipoInscricao InscricaoDeDoisDigitos(const QString& code);
// "1" natural person, "2" company, anything else tiOutro.
TTipoInscricao InscricaoDeUmDigito(const QString& code);
// Rua + " " + Numero + " " + Complemento.
QString EnderecoLinha(const TwzEndereco& endereco);
// The remittance codes the layouts share: registrar "01", baixar "02", conceder abatimento "04",
// cancelar abatimento "05", alterar vencimento "06", protestar "09"; empty for any other.
QString OcorrenciaRemessaComum(TTipoOcorrencia ocorrencia);
// "Nosso número: ... / Seu número: ...", the title as the files' messages name it.
QString IdentificacaoTitulo(const TwzTitulo& titulo);
// The message for a title whose occurrence the layout has no code for.
QString OcorrenciaInvalida(const TwzTitulo& titulo);
