// A query's text as the rewrites take it: its lines as Qt texts, read from and written back to
// the data-access layer's line list.
#pragma once

#include <QStringList>

#include "platform/db/strings.h"

QStringList sqlLines(const db::TStrings& sql);
void setSqlLines(db::TStrings& sql, const QStringList& lines);
