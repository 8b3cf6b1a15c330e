// Lexical forms of the XML Schema simple types, independent of the process locale.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace soap {

QString formatDouble(double value);
QString formatBoolean(bool value);

// Each parser takes the element's text, trims XML white space and throws soap::Error for a
// malformed or out-of-range value.
std::int32_t parseInt32(QStringView text);
std::int16_t parseInt16(QStringView text);
std::uint8_t parseUInt8(QStringView text);
std::int64_t parseInt64(QStringView text);
bool parseBoolean(QStringView text);
double parseDouble(QStringView text);

// Whether every character of the text may stand in an XML 1.0 document.
bool isXmlText(QStringView text);

}  // namespace soap
