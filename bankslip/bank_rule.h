// The base of the bank rule classes: one small class per bank ("TwzBanco" + the three-digit code)
// holds only what differs from here. A rule class has no state; each operation works on the
// title or file it is given. The classes are found by name (bankslip/bank_registry.h).
//
// Notation of the free-field tables in the rule classes (ag, conta, ... are fields of the
// beneficiary's account, ced and conv of the beneficiary, NN and cart of the title):
//   Z(n, x)  x as an n-digit number, zero-filled on the left
//   B(n, x)  the same with blank fill
//   L(n, x)  x as an n-character text, left-aligned, cut or blank-filled on the right
//   T(x)     x trimmed
//   C(n, x)  x cut to its last n digits, zero-filled on the left
// Z and B refuse a value that would lose a significant character: a bar code built from a cut
// field would look valid and pay the wrong title. C is for a check digit's input that is
// narrower than the field carrying the number into the bar code, where the bank takes only the
// number's last digits.
#pragma once

#include <QString>
#include <QStringList>

class TwzTitulo;
class TwzCobranca;

// The operations a rule class publishes, by their names.
enum class BankOperation {
    GetNomeBanco,
    CalcularDigitoNossoNumero,
    GetCampoLivreCodigoBarra,
    FormatarBoleto,
    GerarRemessa,
    LerRetorno,
};

// The texts of a printed slip that FormatarBoleto may rewrite; a text the bank does not write
// keeps the caller's value.
struct SlipTexts {
    QString AgenciaCodigoCedente;
    QString NossoNumero;
    QString Carteira;
    QString EspecieDocumento;
    QString UsoBanco;
};

// What a bank does with remittance and return files.
enum class BankFiles {
    Refused,    // both raise, naming the bank
    Silent,     // both return false and touch nothing
    OwnLayout,  // the bank's own writer and reader, which the class overrides and publishes
};

class BankRule {
  public:
    virtual ~BankRule() = default;

    virtual bool publishes(BankOperation operation) const;

    virtual QString GetNomeBanco() const = 0;
    virtual QString CalcularDigitoNossoNumero(const TwzTitulo& ATitulo) const = 0;
    // 25 digits.
    virtual QString GetCampoLivreCodigoBarra(const TwzTitulo& ATitulo) const = 0;
    virtual void FormatarBoleto(const TwzTitulo& ATitulo, SlipTexts& texts) const = 0;
    virtual bool GerarRemessa(TwzCobranca& ACobranca, QStringList& Remessa) const;
    virtual bool LerRetorno(TwzCobranca& ACobranca, const QStringList& Retorno) const;

  protected:
    BankRule(const char* code, BankFiles files) : code_(QString::fromLatin1(code)), files_(files) {}

    // The fields the tables name, as the caller put them in.
    struct Fields {
        explicit Fields(const TwzTitulo& titulo);
        const QString& ag;     // CodigoAgencia
        const QString& dag;    // DigitoAgencia
        const QString& conta;  // NumeroConta
        const QString& dc;     // DigitoConta
        const QString& posto;  // PostoAgencia
        const QString& uso;    // UsoBanco
        const QString& corr;   // BancoCorrespondente
        const QString& ced;    // CodigoCedente
        const QString& dced;   // DigitoCodigoCedente
        const QString& conv;   // CodigoConvenio
        const QString& nn;     // NossoNumero
        const QString& cart;   // Carteira
    };

    static QString Z(int n, const QString& x);
    static QString B(int n, const QString& x);
    static QString L(int n, const QString& x);
    static QString C(int n, const QString& x);
    static QString T(const QString& x) { return x.trimmed(); }
    static QString M10(const QString& x);
    static QString M11(int base, const QString& x);
    static QString M11Var9(const QString& x);
    // Modulo 11 base 7 remainder: 1 gives "P", 0 gives "0", r gives 11 - r.
    static QString pRule(const QString& x);
    // Z(k, ced) with k = 7, or the length of ced when larger.
    static QString cedAtLeast7(const QString& ced);
    // The bank's use text: Z(7, UsoBanco) when it is not blank, else the caller's text.
    static void bankUseIn7Digits(const Fields& f, SlipTexts& texts);

  private:
    QString code_;
    BankFiles files_;
};
