// Exceptions of the bank slip component: SlipError for the component's own refusals (messages
// in Portuguese, as the callers show them), ConversionError where a text does not convert.
#pragma once

#include <QString>
#include <stdexcept>

class SlipError : public std::runtime_error {
  public:
    explicit SlipError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
