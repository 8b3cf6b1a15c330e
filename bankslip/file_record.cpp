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
#include "bankslip/wz_cobranca.h"

// stands is the 1-based position the next field must start at. Example: after 10 characters it is
// 11, and a field of 5 given at 13 raises "layout field at 13-17 would fall at 11-15".
void RecordBuilder::checkPosition(int from, qsizetype n) const {
    const qsizetype stands = line_.size() + 1;
    if (from == stands)
        return;
    const auto positions = [n](qsizetype first) {
        return std::to_string(first) + "-" + std::to_string(first + n - 1);
    };
    std::string message =
        "layout field at " + positions(from) + " would fall at " + positions(stands);
    // record_ names the title the record is for, so the layout fault can be traced to the data
    // that hit it.
    if (!record_.isEmpty())
        message += " - " + record_.toStdString();
    throw std::logic_error(message);
}

RecordBuilder& RecordBuilder::put(int from, const QString& literal) {
    // The position is checked against the literal's own length, so a field whose text came out
    // longer or shorter than planned shifts every later field and is caught at the next call.
    checkPosition(from, literal.size());
    line_ += literal;
    return *this;
}

// Unlike Z and B this never refuses: FormatarCampo silently cuts a long text to n characters.
RecordBuilder& RecordBuilder::L(int from, int n, const QString& x) {
    return put(from, FormatarCampo(x, n, true, u' '));
}

template <class Fit>
RecordBuilder& RecordBuilder::fitted(int from, int n, Fit fit) {
    // The position is checked before fit runs, so a layout fault is raised as logic_error even
    // when the value would also overflow, rather than being reported as a value that does not fit.
    checkPosition(from, n);
    try {
        return put(from, fit());
    } catch (const FieldOverflow& overflow) {
        // refuse never returns, so the catch needs no return of its own.
        refuse(from, n, overflow);
    }
}

void RecordBuilder::refuse(int from, int n, const FieldOverflow& overflow) const {
    // Example: a value refused in a field given at 5 with n 8 reads "O valor ... não cabe em um
    // campo de 8 dígitos - posições 5 a 12", then the record's words when there are any.
    QString message = QStringLiteral("%1 - posições %2 a %3")
                          .arg(QString::fromStdString(overflow.what()))
                          .arg(from)
                          .arg(from + n - 1);
    if (!record_.isEmpty())
        message += QStringLiteral(" - ") + record_;
    throw SlipError(message);
}

RecordBuilder& RecordBuilder::Z(int from, int n, const QString& x) {
    return fitted(from, n, [&] { return fitRight(n, x, u'0'); });
}

RecordBuilder& RecordBuilder::B(int from, int n, const QString& x) {
    return fitted(from, n, [&] { return fitRight(n, x, u' '); });
}

RecordBuilder& RecordBuilder::zeroFilledRight(int from, int n, const QString& x) {
    return fitted(from, n, [&] { return fitLeft(n, x, u'0'); });
}

RecordBuilder& RecordBuilder::cents(int from, int n, Currency amount) {
    checkPosition(from, n);
    // A negative amount is refused with the field's positions before Z sees it, since its '-'
    // would otherwise reach fitRight as text. Example: 150.00 gives 15000, and with n 13 Z writes
    // "0000000015000".
    const qint64 cents = amount.roundedCents();
    if (cents < 0)
        refuse(from, n, FieldOverflow(QString::number(cents), n));
    return Z(from, n, QString::number(cents));
}

RecordBuilder& RecordBuilder::date(int from, TDateTime date, const char* pattern) {
    // The pattern's length stands for the written text's length ("ddMMyy" is 6); put then checks
    // again with the text actually produced.
    checkPosition(from, static_cast<qsizetype>(std::strlen(pattern)));
    return put(from, dateTimeOf(date).toString(QString::fromLatin1(pattern)));
}

RecordBuilder& RecordBuilder::dateOrZeros(int from, TDateTime date, const char* pattern) {
    // A date of 0 (not given) becomes zeros as wide as the pattern, e.g. "000000" for "ddMMyy",
    // keeping later fields in place.
    if (date == 0)
        return zeros(from, static_cast<int>(std::strlen(pattern)));
    return this->date(from, date, pattern);
}

QString RecordBuilder::line() const {
    // A record built short or long is a layout fault, not a data fault, so it is a logic_error
    // rather than a SlipError.
    if (line_.size() != width_)
        throw std::logic_error("record of " + std::to_string(line_.size()) +
                               " characters, layout " + std::to_string(width_));
    return line_;
}

QStringView ReturnRecord::field(int from, int to) const {
    // Only the end is checked against the line; from is counted from 1, so from 5 to 10 takes
    // mid(4, 6).
    if (to > line_.size())
        throw SlipError(QStringLiteral("Linha %1 do arquivo retorno: a posição %2 passa do fim do "
                                       "registro de %3 caracteres")
                            .arg(number_)
                            .arg(to)
                            .arg(line_.size()));
    return QStringView(line_).mid(from - 1, to - from + 1);
}

QString ReturnRecord::text(int from, int to) const {
    return field(from, to).toString();
}

qint64 ReturnRecord::number(int from, int to, bool blankIsZero) const {
    // Without blankIsZero a blank or padded field is not trimmed and so fails the digit test
    // below.
    const QStringView read = blankIsZero ? field(from, to).trimmed() : field(from, to);
    if (blankIsZero && read.isEmpty())
        return 0;
    // Up to 18 significant digits, so that the value always fits.
    constexpr qint64 kLargestBeforeADigit = 99999999999999999;
    qint64 value = 0;
    // An empty field counts as not a number; leading zeros keep value at 0, so "0000012345" reads
    // 12345 whatever its width.
    bool digits = !read.isEmpty();
    for (QChar c : read) {
        // A value above the bound before another digit would need a 19th significant digit and
        // could overflow qint64, so it is refused instead.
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
                .arg(read));
    return value;
}

Currency ReturnRecord::cents(int from, int to, bool blankIsZero) const {
    return Currency::fromCents(number(from, to, blankIsZero));
}

TDateTime ReturnRecord::date(int from, int to) const {
    // number raises ConversionError for a field with anything but digits, and an all-zero field
    // means no date.
    if (number(from, to) == 0)
        return 0;
    const QStringView read = field(from, to);
    // Example: "150324" gives day 15, month 3, year 24, taken as 2024; "311299" gives 1999; an
    // 8-character field keeps its four-digit year.
    const int day = read.first(2).toInt();
    const int month = read.sliced(2, 2).toInt();
    int year = read.sliced(4).toInt();
    if (read.size() == 6)
        year += year > 69 ? 1900 : 2000;
    // Catches day and month that parse but do not exist, such as "310224" or "011324".
    if (!QDate::isValid(year, month, day))
        throw ConversionError(
            QStringLiteral(
                "Linha %1 do arquivo retorno, posições %2 a %3: \"%4\" não é uma data válida")
                .arg(number_)
                .arg(from)
                .arg(to)
                .arg(read));
    return dayCountOf(year, month, day);
}

void clearReturn(TwzCobranca& cobranca) {
    // All three are reset together so that a failed read leaves neither titles nor header values
    // of an earlier file.
    cobranca.Titulos = TwzTituloList();
    cobranca.DataArquivo = 0;
    cobranca.NumeroArquivo = 0;
}

void checkReturnNotEmpty(const QStringList& lines) {
    if (lines.isEmpty())
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void checkRecordWidth(const QStringList& lines, qsizetype index, int width) {
    const QString& line = lines.at(index);
    // A wrong width is reported first, with utf8Hint passed the expected width to add its own
    // note.
    if (line.size() != width)
        throw SlipError(
            QStringLiteral(
                "Linha %1 do arquivo retorno tem %2 caracteres; o registro tem %3 caracteres")
                .arg(index + 1)
                .arg(line.size())
                .arg(width) +
            utf8Hint(line, {width}));
    // Even a line of the right width is refused when utf8Length yields a count, and that count
    // goes into the message.
    if (const std::optional<qsizetype> read = utf8Length(line))
        throw SlipError(QStringLiteral("Linha %1 do arquivo retorno tem %2 caracteres em "
                                       "UTF-8; o registro tem %3 caracteres")
                            .arg(index + 1)
                            .arg(*read)
                            .arg(width) +
                        utf8EncodingHint());
}

void checkRecordWidths(const QStringList& lines, int width) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        checkRecordWidth(lines, i, width);
}

void checkRecordType(const QStringList& lines, int index, int position, QChar type) {
    // position is counted from 1, as the bank's tables number the record.
    const QChar found = lines.at(index).at(position - 1);
    if (found != type)
        throw SlipError(QStringLiteral("Linha %1 do arquivo retorno: registro de tipo \"%2\" "
                                       "onde o layout tem o tipo \"%3\"")
                            .arg(index + 1)
                            .arg(found)
                            .arg(type));
}

TDateTime fileDate(TDateTime dataArquivo) {
    // 0 means the file object has no date, so the clock's current time is used.
    return dataArquivo != 0 ? dataArquivo : currentTime();
}
