// The comment lines that mark where a query's text may be cut ("/* Clausula WHERE */" begins the
// condition part, "/* Clausula ORDER BY */" the ordering part), quoting of names and texts, and
// the ordering rewrites behind grid title clicks. Statements are lists of lines.
#pragma once

#include <QString>
#include <QStringList>

extern const QString kWhereMarker;    // "/* Clausula WHERE */"
extern const QString kOrderByMarker;  // "/* Clausula ORDER BY */"

// The last line holding the marker anywhere within it, from the second line on; -1 when none.
qsizetype findMarkerLine(const QStringList& sql, const QString& marker);

// A column name between double quotes, inner double quotes doubled.
QString quotedName(const QString& name);
// A text literal between single quotes, inner single quotes doubled.
QString textLiteral(const QString& text);

enum class TitleOrder { Plain, Ascending, Descending };

// List window: the condition part stays, the ordering part becomes "ORDER BY" the field
// (followed by " ASC" or " DESC" when asked); a WHERE marker is added when the text has none.
QStringList orderForListWindow(const QStringList& sql, const QString& field,
                               TitleOrder order = TitleOrder::Plain);
// Detail dialog: as the list window, but the WHERE marker is added exactly when the text had no
// ORDER BY marker.
QStringList orderForDetailDialog(const QStringList& sql, const QString& field);
// Wrapped lookup statements: the ordering part becomes the marker and "ORDER BY" the field.
QStringList orderForLookup(const QStringList& sql, const QString& field);
