// TXSDecimal: an XML Schema decimal kept exactly as its text, never passed through a double.
#pragma once

#include <QString>
#include <QStringView>

namespace soap {

class TXSDecimal {
  public:
    TXSDecimal() : text_(QStringLiteral("0")) {}
    // Throws soap::Error when the text is not an xs:decimal ("-12.50", "+.5", "7").
    explicit TXSDecimal(const QString& text);

    static bool isValid(QStringView text);
    const QString& text() const { return text_; }
    bool operator==(const TXSDecimal& other) const { return text_ == other.text_; }

  private:
    QString text_;
};

}  // namespace soap
