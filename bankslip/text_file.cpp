// Saving and loading the lines of remittance and return files.
#include "bankslip/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "bankslip/slip_error.h"

void SaveLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        for (QChar c : line)
            if (c.unicode() > 0xFF)
                throw SlipError(
                    QStringLiteral("O caractere \"%1\" não pode ser gravado no arquivo %2")
                        .arg(c)
                        .arg(path));
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SlipError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(path, file.errorString()));
}

QStringList LoadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SlipError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    const auto bom = QStringConverter::encodingForData(bytes);
    QString text;
    if (bom) {
        QStringDecoder decoder(*bom);
        text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = QString::fromLatin1(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
