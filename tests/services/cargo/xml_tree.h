// A namespace-aware outline of an XML document for comparisons: one line per element with its
// namespace, local name, attributes (namespace declarations left out) and text.
#pragma once

#include <QByteArray>
#include <QString>

QString xmlTree(const QByteArray& xml);
