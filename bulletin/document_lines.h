// The document column of the statement's text form: a text cut into lines of at most 13
// characters, each line ending before the word that would pass the 13th character.
#pragma once

#include <QString>
#include <QStringList>

namespace bulletin {

inline constexpr int kDocumentWidth = 13;

// The lines without surrounding blanks (any white space counts as a blank); a word longer than a
// line is cut at the line's width. An empty or blank text gives one empty line.
QStringList documentLines(const QString& text, int width = kDocumentWidth);

}  // namespace bulletin
