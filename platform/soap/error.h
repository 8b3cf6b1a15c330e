// Failures of the SOAP run time: a malformed value, a message that cannot be read, an unregistered
// type, and the fault that a service answers with.
#pragma once

#include <QString>
#include <stdexcept>

namespace soap {

class Error : public std::runtime_error {
  public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A SOAP 1.1 fault in a response body.
class Fault : public Error {
  public:
    Fault(const QString& code, const QString& text, const QString& detail)
        : Error(QStringLiteral("SOAP fault %1: %2").arg(code, text)),
          code_(code),
          text_(text),
          detail_(detail) {}
    const QString& code() const { return code_; }
    const QString& text() const { return text_; }
    const QString& detail() const { return detail_; }

  private:
    QString code_;
    QString text_;
    QString detail_;
};

}  // namespace soap
