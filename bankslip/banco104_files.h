// Bank 104's remittance and return files, CNAB240 and CNAB400.
#pragma once

#include <QStringList>

class TwzCobranca;

// By LayoutArquivo: CNAB240, CNAB400, or false for any other layout.
bool writeRemittance104(TwzCobranca& cobranca, QStringList& remessa);
// By the width of the first line.
bool readReturn104(TwzCobranca& cobranca, const QStringList& retorno);

bool GerarRemessaCNAB240(TwzCobranca& cobranca, QStringList& remessa);
bool GerarRemessaCNAB400(TwzCobranca& cobranca, QStringList& remessa);
bool LerRetornoCNAB240(TwzCobranca& cobranca, const QStringList& retorno);
bool LerRetornoCNAB400(TwzCobranca& cobranca, const QStringList& retorno);

// The bank's checks shared by its layouts.
namespace banco104 {
inline constexpr const char* kCodigo = "104";
inline constexpr const char* kNome = "Caixa Econ. Federal";
// The message for a return of another bank.
QString otherBankMessage();
}  // namespace banco104
