// The bank marks of the slip layouts: our own simple pictures, a coloured tile with the bank's
// number, drawn once per bank and kept for the process.
#pragma once

#include <QImage>
#include <QString>

// The mark of a three-digit bank code.
QImage bankLogo(const QString& bank);
