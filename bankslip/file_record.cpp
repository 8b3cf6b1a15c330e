// RecordBuilder, ReturnRecord and the line checks of return files.
#include "bankslip/file_record.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "bankslip/clock.h"
#include "bankslip/field_format.h"
#include "bankslip/slip_error.h"
#include "bankslip/text_file.h"

RecordBuilder& RecordBuilder::Put(const QString& literal) {
    line_ += literal;
    return *this;
}

RecordBuilder& RecordBuilder::L(int n, const QString& x) {
    return Put(FormatarCampo(x, n, true, u' '));
}

template <class Fit>
RecordBuilder& RecordBuilder::Fitted(int n, Fit fit) {
    try {
        return Put(fit());
    } catch (const FieldOverflow& overflow) {
        Refuse(n, overflow);
    }
}

void RecordBuilder::Refuse(int n, const FieldOverflow& overflow) const {
    const qsizetype from = line_.size() + 1;
    QString message = QStringLiteral("%1 - posições %2 a %3")
                          .arg(QString::fromStdString(overflow.what()))
                          .arg(from)
                          .arg(from + n - 1);
    if (!record_.isEmpty())
        message += QStringLiteral(" - ") + record_;
    throw SlipError(message);
}

RecordBuilder& RecordBuilder::Z(int n, const QString& x) {
    return Fitted(n, [&] { return AjustarDireita(n, x, u'0'); });
}

RecordBuilder& RecordBuilder::B(int n, const QString& x) {
    return Fitted(n, [&] { return AjustarDireita(n, x, u' '); });
}

RecordBuilder& RecordBuilder::ZeroFilledRight(int n, const QString& x) {
    return Fitted(n, [&] { return AjustarEsquerda(n, x, u'0'); });
}

RecordBuilder& RecordBuilder::Cents(int n, Currency amount) {
    const qint64 cents = amount.RoundedCents();
    if (cents < 0)
        Refuse(n, FieldOverflow(QString::number(cents), n));
    return Z(n, QString::number(cents));
}

RecordBuilder& RecordBuilder::Date(TDateTime date, const char* pattern) {
    return Put(DateTimeOf(date).toString(QString::fromLatin1(pattern)));
}

RecordBuilder& RecordBuilder::DateOrZeros(TDateTime date, const char* pattern) {
    if (date == 0)
        return Zeros(static_cast<int>(std::strlen(pattern)));
    return Date(date, pattern);
}

QString RecordBuilder::Line() const {
    if (line_.size() != width_)
        throw std::logic_error("record of " + std::to_string(line_.size()) +
                               " characters, layout " + std::to_string(width_));
    return line_;
}

QStringView ReturnRecord::Field(int from, int to) const {
    if (to > line_.size())
        throw SlipError(QStringLiteral("Linha %1 do arquivo retorno: a posição %2 passa do fim do "
                                       "registro de %3 caracteres")
                            .arg(number_)
                            .arg(to)
                            .arg(line_.size()));
    return QStringView(line_).mid(from - 1, to - from + 1);
}

QString ReturnRecord::Text(int from, int to) const {
    return Field(from, to).toString();
}

qint64 ReturnRecord::Number(int from, int to, bool blankIsZero) const {
    const QStringView field = blankIsZero ? Field(from, to).trimmed() : Field(from, to);
    if (blankIsZero && field.isEmpty())
        return 0;
    // Up to 18 significant digits, so that the value always fits.
    constexpr qint64 kLargestBeforeADigit = 99999999999999999;
    qint64 value = 0;
    bool digits = !field.isEmpty();
    for (QChar c : field) {
        if (c < u'0' || c > u'9' || value > kLargestBeforeADigit) {
            digits = false;
            break;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    if (!digits)
        throw ConversionError(
            QStringLiteral("Linha %1 do arquivo retorno, posições %2 a %3: \"%4\" não é um número")
                .arg(number_)
                .arg(from)
                .arg(to)
                .arg(field));
    return value;
}

Currency ReturnRecord::Cents(int from, int to, bool blankIsZero) const {
    return Currency::FromCents(Number(from, to, blankIsZero));
}

TDateTime ReturnRecord::Date(int from, int to) const {
    if (Number(from, to) == 0)
        return 0;
    const QStringView field = Field(from, to);
    const int day = field.first(2).toInt();
    const int month = field.sliced(2, 2).toInt();
    int year = field.sliced(4).toInt();
    if (field.size() == 6)
        year += year > 69 ? 1900 : 2000;
    if (!QDate::isValid(year, month, day))
        throw ConversionError(
            QStringLiteral(
                "Linha %1 do arquivo retorno, posições %2 a %3: \"%4\" não é uma data válida")
                .arg(number_)
                .arg(from)
                .arg(to)
                .arg(field));
    return EncodeDate(year, month, day);
}

void CheckReturnNotEmpty(const QStringList& lines) {
    if (lines.isEmpty())
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void CheckRecordWidths(const QStringList& lines, int width) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).size() != width)
            throw SlipError(
                QStringLiteral(
                    "Linha %1 do arquivo retorno tem %2 caracteres; o registro tem %3 caracteres")
                    .arg(i + 1)
                    .arg(lines.at(i).size())
                    .arg(width) +
                Utf8Hint(lines.at(i), {width}));
}

void CheckRecordType(const QStringList& lines, int index, int position, QChar type) {
    const QChar found = lines.at(index).at(position - 1);
    if (found != type)
        throw SlipError(QStringLiteral("Linha %1 do arquivo retorno: registro de tipo \"%2\" "
                                       "onde o layout tem o tipo \"%3\"")
                            .arg(index + 1)
                            .arg(found)
                            .arg(type));
}

TDateTime FileDate(TDateTime dataArquivo) {
    return dataArquivo != 0 ? dataArquivo : Now();
}
