// Bank 329 rules, shared by bank 457, whose check digit and free field are 329's.
#pragma once

#include "bankslip/bank_rule.h"

class TwzBanco329 : public BankRule {
  public:
    TwzBanco329() : TwzBanco329("329", BankFiles::Silent) {}

    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override;
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override;
    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override;

  protected:
    TwzBanco329(const char* code, BankFiles files) : BankRule(code, files) {}
};
