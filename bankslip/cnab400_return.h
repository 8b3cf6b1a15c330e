// What the CNAB400 returns of every bank share: the header's bank, company name, date and file
// number, the trailer, and the fields that each detail holds in the same places.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ReturnRecord;
class TwzCobranca;
class TwzTitulo;

struct Cnab400Retorno {
    QString codigo;           // the bank's code, which the header must hold
    QString outroBanco;       // the message for another bank's return
    int numeroArquivoDe = 0;  // the header's positions of the file's number
    int numeroArquivoAte = 0;
};

// Whether the first line opens a CNAB400 collection return ("02RETORNO01COBRANCA").
bool isCnab400CollectionReturn(const QString& primeiraLinha);

// Replaces the file's titles with those of a return whose first line the bank has checked;
// `detalhe` reads the bank's own fields of each detail (type 1) into its title, and the records
// of other types between the header and the trailer are passed over, whatever their width. A
// return with a bad record leaves no titles.
bool readCnab400Titles(const Cnab400Retorno& layout, TwzCobranca& cobranca,
                       const QStringList& retorno,
                       const std::function<void(const ReturnRecord&, TwzTitulo&)>& detalhe);
