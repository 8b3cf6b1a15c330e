// Helpers of the remittance and return file tests: a file object in a temporary folder, the
// lines of a written file, and return records built field by field.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "bankslip/wz_cobranca.h"

// A title of the bank with every field a file carries set to a value of its own.
std::unique_ptr<TwzTitulo> newFileTitle(const QString& bank);

class FileFixture {
  public:
    FileFixture();
    ~FileFixture();
    TwzCobranca cobranca;
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The written file split at CRLF; fails the test on a line end of another kind.
    QStringList writtenLines() const;
    // Writes the lines, a byte for each character, each followed by `lineEnd`, and then `tail`.
    void writeReturn(const QStringList& lines, const QByteArray& lineEnd = "\r\n",
                     const QByteArray& tail = {});

  private:
    QTemporaryDir dir_;
};

// A blank record of the width with the texts put at their positions (counted from 1).
class Record {
  public:
    explicit Record(int width) : line_(width, u' ') {}
    Record& at(int from, const QString& text);
    QString line() const { return line_; }

  private:
    QString line_;
};

// Positions from-to of a line.
inline QString field(const QString& line, int from, int to) {
    return line.mid(from - 1, to - from + 1);
}
