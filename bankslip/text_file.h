// Remittance and return files on disk: lines ended by carriage return and line feed, in the
// system's code page, Windows-1252.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// Replaces the file at once: the lines go to a temporary file in the same folder, renamed over
// the target when complete. A character outside Windows-1252 raises SlipError.
void saveLines(const QString& path, const QStringList& lines);
// The file's lines without their ends: UTF-8 or UTF-16 after a byte-order mark, else
// Windows-1252.
QStringList loadLines(const QString& path);
// Where a line of a file read in Windows-1252 is too long because the file was written in UTF-8
// without a byte-order mark (its characters are the bytes of UTF-8 text that has one of the
// widths), the sentence that says so, to end the refusal with; otherwise empty.
QString utf8Hint(const QString& line, std::initializer_list<int> widths);
