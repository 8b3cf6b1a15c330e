// Bank 246 rules: those of 212 under its own name; files refused.
#include "bankslip/bank_factories.h"
#include "bankslip/wz_cob212.h"

namespace {

class TwzBanco246 final : public TwzBanco212 {
  public:
    TwzBanco246() : TwzBanco212("246", BankFiles::Refused) {}

    QString GetNomeBanco() const override { return QStringLiteral("ABC do Brasil"); }
};

}  // namespace

std::unique_ptr<BankRule> NewTwzBanco246() {
    return std::make_unique<TwzBanco246>();
}
