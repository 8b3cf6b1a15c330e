// Helpers of the remittance and return file tests: a file object in a temporary folder, the
// lines of a written file, and return records built field by field.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "bankslip/wz_cobranca.h"

// A title of the bank with every field a file carries set to a value of its own.
std::unique_ptr<TwzTitulo> NewFileTitle(const QString& bank);

class FileFixture {
  public:
    FileFixture();
    ~FileFixture();
    TwzCobranca cobranca;
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // The written file split at CRLF; fails the test on a line end of another kind.
    QStringList WrittenLines() const;
    void WriteReturn(const QStringList& lines);

  private:
    QTemporaryDir dir_;
};

// A blank record of the width with the texts put at their positions (counted from 1).
class Record {
  public:
    explicit Record(int width) : line_(width, u' ') {}
    Record& At(int from, const QString& text);
    QString Line() const { return line_; }

  private:
    QString line_;
};

// Positions from-to of a line.
inline QString Field(const QString& line, int from, int to) {
    return line.mid(from - 1, to - from + 1);
}
