// The bar code of a slip: the due-date factor, the 44 digits, the typeable line derived from them
// and the interleaved 2 of 5 bar pattern with its picture.
#pragma once

#include <QImage>
#include <QString>

#include "bankslip/day_count.h"

// Days from the base date of the due-date factor, as decimal text (not padded; the factor
// restarts at 1000 on 22/02/2025).
QString CalcularFatorVencimento(TDateTime vencimento);
// The first and last due dates whose factor fits the bar code's four digits (1000 to 9999).
TDateTime firstValidDueDate();
TDateTime lastValidDueDate();

class TwzCobCodBar {
  public:
    QString Codigo;  // the 44 digits

    // 5.5 5.6 5.6 1 14 digits, joined by blanks.
    QString LinhaDigitavel() const;
    // Narrow ("0") and wide ("1") elements, bars and spaces alternating from a bar: start
    // "0000", the digits in interleaved pairs, stop "100"; "Erro" when the code is not digits.
    QString MontarPadraoBarras() const;
    // The pattern drawn 50 pixels high, 1 pixel per narrow and 3 per wide element, black bars on
    // white, no quiet zone; a picture of the word "Erro" when the code is not digits.
    QImage Imagem() const;
};
