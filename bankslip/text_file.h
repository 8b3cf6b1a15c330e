// Remittance and return files on disk: lines written with carriage return and line feed, in
// the system's code page, Windows-1252.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

// Replaces the file at once: the lines go to a new file in the same folder, renamed over the
// target once they are all on the disk, so that a link at the name is replaced, not followed. A
// character outside Windows-1252, or a file that cannot be written, raises SlipError.
void saveLines(const QString& path, const QStringList& lines);
// The most bytes a file read by loadLines may hold: a return of some 160,000 titles.
inline constexpr qint64 kMaxLoadedFileBytes = qint64{64} * 1024 * 1024;
// The file's lines without their ends (carriage return, line feed or both, in either order):
// UTF-8 or UTF-16 after a byte-order mark, else Windows-1252. The line ends and DOS end-of-file
// bytes after the last line of text are left out. A file of more than kMaxLoadedFileBytes raises
// SlipError, read no further.
QStringList loadLines(const QString& path);
// How many characters a line of a file read in Windows-1252 has when its bytes are read as
// UTF-8, where they are UTF-8 text with a character of more than one byte (the file was written
// in UTF-8 without a byte-order mark); otherwise nothing.
std::optional<qsizetype> utf8Length(const QString& line);
// The sentence that ends the refusal of a file written in UTF-8.
QString utf8EncodingHint();
// Where a line of a file read in Windows-1252 is too long because the file was written in UTF-8
// without a byte-order mark (its characters are the bytes of UTF-8 text that has one of the
// widths), the sentence that says so; otherwise empty.
QString utf8Hint(const QString& line, std::initializer_list<int> widths);
