// Text routines that turn any text into the fixed-width fields of bank slips and files.
#pragma once

#include <QString>

// The text cleaned (upper case, trimmed, accents dropped, characters outside the banks' set
// blanked) and brought to exactly `tamanho` characters: left-aligned keeps the first characters
// and fills on the right, right-aligned keeps the last ones and fills on the left. A fill that is
// not a digit or an unaccented letter becomes a blank.
QString FormatarCampo(const QString& texto, int tamanho, bool alinharEsquerda, QChar preenchimento);
// FormatarCampo right-aligned to n characters; raises SlipError when the cut would drop anything
// but fill: a field cut short would look valid and say something else.
QString fitRight(int n, const QString& texto, QChar preenchimento);
// FormatarCampo left-aligned to n characters, with the same refusal.
QString fitLeft(int n, const QString& texto, QChar preenchimento);
// The text laid out by an edit mask ("!##\.###;0; "): '#', '0', '9', 'A', 'a', 'C', 'c', 'L',
// 'l' take one character each, '\' quotes the next character, any other character is written
// as it stands; with '!' a short text is aligned to the right.
QString AplicarMascara(const QString& mascara, const QString& texto);
// The text from its first "-" or digit 1 to 9 on; empty when there is none.
QString RemoverZerosEsquerda(const QString& texto);
