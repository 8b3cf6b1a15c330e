// Helpers shared by the bank slip tests.
#include "tests/bankslip/slip_fixture.h"

#include <gtest/gtest.h>

#include <exception>

#include "bankslip/bank_factories.h"
#include "bankslip/check_digits.h"

std::set<QString> registeredBankCodes() {
#define ZELNA_BANK_CODE(code) QStringLiteral(#code),
    return {ZELNA_BANK_CODES(ZELNA_BANK_CODE)};
#undef ZELNA_BANK_CODE
}

std::unique_ptr<TwzTitulo> newTitle(const QString& bank) {
    auto title = std::make_unique<TwzTitulo>();
    title->Cedente.ContaBancaria.Banco.SetCodigo(bank);
    title->DataVencimento = dayCountOf(2025, 3, 10);
    title->ValorDocumento = Currency::fromCents(15000);
    return title;
}

QString messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QString codeFromTypeableLine(const QString& line) {
    const QStringList groups = line.split(u' ');
    if (groups.size() != 5)
        return QString();
    QString fields[3];
    for (int i = 0; i < 3; ++i) {
        QString digits = groups[i];
        digits.remove(u'.');
        EXPECT_EQ(Modulo10(digits.chopped(1)), digits.right(1)) << line.toStdString();
        fields[i] = digits.chopped(1);
    }
    // Group 1 holds positions 1-4 and 20-24; groups 2 and 3 positions 25-44.
    return fields[0].left(4) + groups[3] + groups[4] + fields[0].mid(4) + fields[1] + fields[2];
}
