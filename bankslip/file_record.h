// Fixed-width records of remittance and return files: a line built field by field, the fields
// of a return line read with checks, and the checks of a return file's lines.
#pragma once

#include <QString>
#include <QStringList>

#include "bankslip/currency.h"
#include "bankslip/day_count.h"
#include "bankslip/slip_error.h"

class TwzCobranca;

// A record built from left to right, field by field, each field given with its first position
// (counted from 1) as the bank's table numbers it, so that a layout reads like that table. A field
// whose position is not where the fields before it end is a fault of the layout, raised as a
// logic_error naming both positions; so is a record of other than the layout's width (line()). A
// value that does not fit its field is refused with the field's positions and the record's own
// words (the title it is for).
class RecordBuilder {
  public:
    explicit RecordBuilder(int width, QString record = QString())
        : width_(width), record_(std::move(record)) {}

    RecordBuilder& put(int from, const QString& literal);
    // Text left-aligned, cut or blank-filled.
    RecordBuilder& L(int from, int n, const QString& x);
    // Number right-aligned, zero-filled; refuses a value that does not fit.
    RecordBuilder& Z(int from, int n, const QString& x);
    // Right-aligned, blank-filled; refuses a value that does not fit.
    RecordBuilder& B(int from, int n, const QString& x);
    // Left-aligned, zero-filled on the right; refuses a value that does not fit.
    RecordBuilder& zeroFilledRight(int from, int n, const QString& x);
    RecordBuilder& blanks(int from, int n) { return put(from, QString(n, u' ')); }
    RecordBuilder& zeros(int from, int n) { return put(from, QString(n, u'0')); }
    // Whole cents; refuses a negative amount and one that does not fit.
    RecordBuilder& cents(int from, int n, Currency amount);
    // The date by a pattern of QDateTime ("ddMMyy", "ddMMyyyy", "HHmmss").
    RecordBuilder& date(int from, TDateTime date, const char* pattern);
    // The date, or as many zeros as the pattern has characters when it is 0.
    RecordBuilder& dateOrZeros(int from, TDateTime date, const char* pattern);

    QString line() const;

  private:
    // Raises logic_error unless the field of n characters at `from` begins where the record ends.
    void checkPosition(int from, qsizetype n) const;
    // Appends the field `fit` makes, naming its place when the value does not fit.
    template <class Fit>
    RecordBuilder& fitted(int from, int n, Fit fit);
    [[noreturn]] void refuse(int from, int n, const FieldOverflow& overflow) const;

    int width_;
    QString record_;
    QString line_;
};

// One line of a return file, its fields addressed by positions counted from 1.
class ReturnRecord {
  public:
    ReturnRecord(const QStringList& lines, int index)
        : line_(lines.at(index)), number_(index + 1) {}

    QString text(int from, int to) const;
    QString trimmed(int from, int to) const { return text(from, to).trimmed(); }
    // The digits as a number; ConversionError for anything else. With `blankIsZero` the field is
    // trimmed first and a blank field reads 0.
    qint64 number(int from, int to, bool blankIsZero = false) const;
    Currency cents(int from, int to, bool blankIsZero = false) const;
    // "ddmmyy" (yy above 69 meaning 19yy) or "ddmmyyyy"; all zeros read as 0 (no date).
    TDateTime date(int from, int to) const;

  private:
    QStringView field(int from, int to) const;

    QString line_;
    int number_;
};

// Empties the file object's titles, file date and file number before a return is read, so
// that a reading that fails leaves nothing of an earlier file.
void clearReturn(TwzCobranca& cobranca);
// Raises SlipError for a return without lines.
void checkReturnNotEmpty(const QStringList& lines);
// The line must have the record width and be Windows-1252 text, not UTF-8 padded to the width
// in bytes; raises SlipError naming the line when it is not.
void checkRecordWidth(const QStringList& lines, qsizetype index, int width);
// The same check of every line, which names the first line that fails it.
void checkRecordWidths(const QStringList& lines, int width);
// Raises SlipError for a line whose record type is not the one the layout has there.
void checkRecordType(const QStringList& lines, int index, int position, QChar type);
// Writing DataArquivo, or the clock's time when the file object has no date.
TDateTime fileDate(TDateTime dataArquivo);
