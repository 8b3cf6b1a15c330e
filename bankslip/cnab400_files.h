// The CNAB400 remittance and return shared by banks 341 and 653, told apart by the bank's code
// and the name its messages show.
#pragma once

#include <QString>
#include <QStringList>

class TwzCobranca;

struct Cnab400Bank {
    QString code;  // "341" or "653"
    QString name;  // the rule class's GetNomeBanco
};

// Fills the list with header, one detail per title and trailer.
bool writeCnab400Remittance(const Cnab400Bank& bank, TwzCobranca& cobranca, QStringList& remessa);
// Replaces the file's titles with those of the return's details; on failure they stay empty.
bool readCnab400Return(const Cnab400Bank& bank, TwzCobranca& cobranca, const QStringList& retorno);
