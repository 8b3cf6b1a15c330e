// Saving and loading the lines of remittance and return files.
#include "bankslip/text_file.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "bankslip/slip_error.h"
#include "platform/report/whole_file.h"

namespace {

// The characters of bytes 0x80 to 0x9F in Windows-1252; the five bytes it leaves undefined
// stand for the control characters of the same code, as Windows reads them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ =
            byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(char16_t{byte});
    }
    return text;
}

std::optional<char> encodeWindows1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == u)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

constexpr char kDosEndOfFile = '\x1A';

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The lines of a text (a QString, or the bytes of a single-byte code page) ended by carriage
// return, line feed, or both in either order, each decoded by `decode`. What follows the last
// line of text, line ends and DOS end-of-file characters in any number and order (one closing the
// file, or a last block filled with them), is no line of the file.
template <class Text, class Decode>
QStringList splitLines(Text text, Decode decode) {
    qsizetype size = text.size();
    while (size > 0 && (isLineEnd(QChar(text.at(size - 1))) ||
                        QChar(text.at(size - 1)) == QChar(kDosEndOfFile)))
        --size;
    text.truncate(size);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineEnd(QChar(text.at(end))))
            ++end;
        lines.append(decode(text.sliced(start, end - start)));
        start = end + 1;
        if (start < text.size() && isLineEnd(QChar(text.at(start))) &&
            text.at(start) != text.at(end))
            ++start;
    }
    return lines;
}

// The line's characters as the bytes of Windows-1252; nothing for a character outside it.
std::optional<QByteArray> windows1252Bytes(const QString& line) {
    QByteArray bytes;
    bytes.reserve(line.size());
    for (QChar c : line) {
        const std::optional<char> byte = encodeWindows1252(c);
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

}  // namespace

void saveLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        for (QChar c : line) {
            const std::optional<char> byte = encodeWindows1252(c);
            if (!byte)
                throw SlipError(
                    QStringLiteral("O caractere \"%1\" não pode ser gravado no arquivo %2")
                        .arg(c)
                        .arg(path));
            bytes += *byte;
        }
        bytes += "\r\n";
    }
    try {
        report::writeWholeFile(path, bytes);
    } catch (const report::FileWriteError& error) {
        throw SlipError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, error.reason()));
    }
}

QStringList loadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SlipError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    // Read up to a byte past the bound: a file that grows while it is read is refused as well.
    const QByteArray bytes = file.read(kMaxLoadedFileBytes + 1);
    if (bytes.size() > kMaxLoadedFileBytes)
        throw SlipError(
            QStringLiteral("O arquivo %1 tem mais de %2 bytes, o limite de um arquivo retorno")
                .arg(path)
                .arg(kMaxLoadedFileBytes));
    const auto bom = QStringConverter::encodingForData(bytes);
    if (!bom)
        return splitLines(QByteArrayView(bytes),
                          [](QByteArrayView line) { return decodeWindows1252(line); });
    QStringDecoder decoder(*bom);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return splitLines(text, [](const QString& line) { return line; });
}

std::optional<qsizetype> utf8Length(const QString& line) {
    if (std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return std::nullopt;
    const std::optional<QByteArray> bytes = windows1252Bytes(line);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString read = utf8.decode(*bytes);
    if (utf8.hasError())
        return std::nullopt;
    return read.size();
}

QString utf8EncodingHint() {
    return QStringLiteral(
        ". O arquivo está em UTF-8 e deve estar em Windows-1252, a codificação "
        "dos bancos");
}

QString utf8Hint(const QString& line, std::initializer_list<int> widths) {
    const std::optional<qsizetype> read = utf8Length(line);
    if (!read || std::find(widths.begin(), widths.end(), *read) == widths.end())
        return {};
    return utf8EncodingHint();
}
