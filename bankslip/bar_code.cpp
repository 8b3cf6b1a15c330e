// Due-date factor, typeable line, bar pattern and bar-code picture.
#include "bankslip/bar_code.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cmath>

#include "bankslip/check_digits.h"

namespace {
// Both constants are TDateTime day counts. The factor counts whole days from kFactorBase until
// kFactorRestart, and from there it counts again starting at 1000.
constexpr TDateTime kFactorBase = 35710;     // 07/10/1997
constexpr TDateTime kFactorRestart = 45710;  // 22/02/2025, where the factor restarts at 1000
constexpr int kBarHeight = 50;
constexpr int kNarrow = 1;
constexpr int kWide = 3;
}  // namespace

// trunc drops the time of day, so any hour of a day gives the same factor. kFactorBase + 1500
// gives "1500", and kFactorRestart + 5 gives 5 + 1000 = "1005". Dates before firstValidDueDate
// give numbers below 1000, and dates after lastValidDueDate give five digits.
QString CalcularFatorVencimento(TDateTime vencimento) {
    const double days = vencimento >= kFactorRestart
                            ? std::trunc(vencimento - kFactorRestart) + 1000
                            : std::trunc(vencimento - kFactorBase);
    return QString::number(static_cast<qint64>(days));
}

TDateTime firstValidDueDate() {
    return kFactorBase + 1000;
}
// kFactorRestart + 8999 gives 8999 + 1000 = 9999, the last four-digit factor.
TDateTime lastValidDueDate() {
    return kFactorRestart + 8999;
}

QString TwzCobCodBar::LinhaDigitavel() const {
    // Positions below are 1-based, as in the bar code's layout, so field(20, 5) takes indexes 19
    // to 23.
    const QStringView code(Codigo);
    const auto field = [code](qsizetype from, qsizetype count) {
        return code.mid(from - 1, count);
    };
    // Exactly 54 characters: groups of 10, 11 and 11 characters, each followed by a full stop and
    // a blank (38 in all), then the single digit and its blank (40), then 14 digits.
    std::array<QChar, 54> line{};
    auto out = line.begin();
    const auto put = [&out](QStringView text) { out = std::copy(text.begin(), text.end(), out); };
    // The digits with their modulo-10 digit, a full stop after the fifth, a blank after all.
    const auto group = [&](QStringView digits) {
        // Holds at most 10 digits plus their check digit; every call passes 9 or 10 digits.
        std::array<QChar, 11> withDigit{};
        std::copy(digits.begin(), digits.end(), withDigit.begin());
        // A non-digit in the group raises ConversionError from modulo10Digit, so the line is never
        // built from a code that is not digits.
        withDigit[static_cast<std::size_t>(digits.size())] = QChar(u'0' + modulo10Digit(digits));
        const QStringView all(withDigit.data(), digits.size() + 1);
        put(all.left(5));
        *out++ = u'.';
        put(all.mid(5));
        *out++ = u' ';
    };
    // Positions 1-4 and 20-24 joined give 9 digits. With their check digit that makes 10, printed
    // 5 and 5 around the full stop.
    std::array<QChar, 9> first{};
    const QStringView bank = field(1, 4);
    const QStringView start = field(20, 5);
    const auto firstEnd =
        std::copy(start.begin(), start.end(), std::copy(bank.begin(), bank.end(), first.begin()));
    group(QStringView(first.data(), firstEnd - first.begin()));
    group(field(25, 10));
    group(field(35, 10));
    // Position 5 is copied as it stands, with no computed digit, followed by the 14 digits of
    // positions 6-19.
    put(field(5, 1));
    *out++ = u' ';
    put(field(6, 14));
    return QString(line.data(), out - line.begin());
}

QString TwzCobCodBar::MontarPadraoBarras() const {
    // Indexed by digit value; each row holds the five narrow or wide elements of one digit.
    static const char* const kDigits[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};
    QString digits = Codigo;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
    // Digits go in pairs, the first drawn as bars and the second as the spaces between them, so an
    // odd count gets a leading zero. The digit test above runs on the caller's text before this.
    if (digits.size() % 2 != 0)
        digits.prepend(u'0');
    // The start, five bars and five spaces for each pair of digits, interleaved, and the stop.
    QString pattern(4 + digits.size() * 5 + 3, Qt::Uninitialized);
    QChar* out = pattern.data();
    // The 44 digits of a bar code give 4 + 220 + 3 = 227 elements; an empty Codigo gives just
    // "0000100".
    for (char start : {'0', '0', '0', '0'})
        *out++ = QChar(start);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char* bars = kDigits[digits.at(i).unicode() - u'0'];
        const char* spaces = kDigits[digits.at(i + 1).unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            *out++ = QChar(bars[k]);
            *out++ = QChar(spaces[k]);
        }
    }
    for (char stop : {'1', '0', '0'})
        *out++ = QChar(stop);
    return pattern;
}

QImage TwzCobCodBar::Imagem() const {
    const QString pattern = MontarPadraoBarras();
    // The error is detected by comparing text, and its picture is as wide as the word in the
    // default font and 50 pixels high.
    if (pattern == QStringLiteral("Erro")) {
        const QFont font;
        const QSize size = QFontMetrics(font).size(0, pattern);
        QImage image(size.width(), kBarHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QRect(QPoint(0, 0), size), pattern);
        return image;
    }
    int width = 0;
    // This first pass only sums widths to size the image: the start "0000" takes 4 pixels, and
    // each "1" takes 3.
    for (QChar element : pattern)
        width += element == u'1' ? kWide : kNarrow;
    QImage image(width, kBarHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    int x = 0;
    for (qsizetype j = 0; j < pattern.size(); ++j) {
        const int elementWidth = pattern.at(j) == u'1' ? kWide : kNarrow;
        // Even indexes are bars and odd ones spaces, because the pattern starts with a bar; a
        // space only moves x over the white fill.
        if (j % 2 == 0)
            painter.fillRect(QRect(x, 0, elementWidth, kBarHeight), Qt::black);
        x += elementWidth;
    }
    return image;
}
