// Bank 212 rules, shared by the banks whose check digit and free field are 212's (224, 246,
// 604, 643, 707): each of those overrides only its name, its slip texts and its files.
#pragma once

#include "bankslip/bank_rule.h"

class TwzBanco212 : public BankRule {
  public:
    TwzBanco212() : TwzBanco212("212", BankFiles::Refused) {}

    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TwzTitulo& t) const override;
    QString GetCampoLivreCodigoBarra(const TwzTitulo& t) const override;
    void FormatarBoleto(const TwzTitulo& t, SlipTexts& s) const override;

  protected:
    TwzBanco212(const char* code, BankFiles files) : BankRule(code, files) {}
};
