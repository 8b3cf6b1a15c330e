// Shared helpers of the bank slip tests: the banks that have rule classes, a title ready for the
// bar code, the message of a failing call, and the 44 digits read back from a typeable line.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <set>

#include "bankslip/wz_cobranca.h"
#include "tests/platform/ui/qstring_print.h"

// The codes of the banks whose rule classes the library registers: a table of cases that holds a
// row a bank is checked against it, so that a new bank's class cannot go without its cases.
std::set<QString> registeredBankCodes();
// A title of the given bank due 10/03/2025 for 150.00.
std::unique_ptr<TwzTitulo> newTitle(const QString& bank);
// The message of the exception that call raises; empty when it raises none.
QString messageOf(const std::function<void()>& call);
// The bar code rebuilt from a typeable line, after checking its three group digits.
QString codeFromTypeableLine(const QString& line);
