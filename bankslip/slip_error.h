// Exceptions of the bank slip component: SlipError for the component's own refusals (messages
// in Portuguese, as the callers show them), ConversionError where a text does not convert.
#pragma once

#include <QString>
#include <stdexcept>

class SlipError : public std::runtime_error {
  public:
    explicit SlipError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A value that does not fit its field: the text-to-field routines refuse to cut it short.
class FieldOverflow : public SlipError {
  public:
    FieldOverflow(const QString& valor, int tamanho)
        : SlipError(QStringLiteral("O valor \"%1\" não cabe em um campo de %2 dígitos")
                        .arg(valor)
                        .arg(tamanho)) {}
};

class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
