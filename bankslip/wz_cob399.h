// Bank 399 rules for registered and unregistered billing: check digit, free field and slip
// texts; files refused.
#pragma once

#include "bankslip/bank_rule.h"
#include "bankslip/day_count.h"

class TwzBanco399 final : public BankRule {
  public:
    TwzBanco399() : BankRule("399", BankFiles::Refused) {}

    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override;
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override;
    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override;

    // The four-digit Julian date of unregistered slips: the day of the year (001 to 366) followed
    // by the last digit of the year, as a number (5 May 2026 gives 1256, 5 January 2020 gives
    // 50); 0 when no date is given.
    int DataJuliano(TDateTime DT) const;
};
