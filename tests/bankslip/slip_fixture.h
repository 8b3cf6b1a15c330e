// Shared helpers of the bank slip tests: a title ready for the bar code, the message of a
// failing call, and the 44 digits read back from a typeable line.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <ostream>

#include "bankslip/wz_cobranca.h"

// Lets the test messages show texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A title of the given bank due 10/03/2025 for 150.00.
std::unique_ptr<TwzTitulo> newTitle(const QString& bank);
// The message of the exception that call raises; empty when it raises none.
QString messageOf(const std::function<void()>& call);
// The bar code rebuilt from a typeable line, after checking its three group digits.
QString codeFromTypeableLine(const QString& line);
