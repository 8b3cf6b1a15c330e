// Due-date factor, typeable line, bar pattern and bar-code picture.
#include "bankslip/bar_code.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "bankslip/check_digits.h"

namespace {
TDateTime FactorBase() {
    return EncodeDate(1997, 10, 7);
}
TDateTime FactorRestart() {
    return EncodeDate(2025, 2, 22);
}
constexpr int kBarHeight = 50;
constexpr int kNarrow = 1;
constexpr int kWide = 3;
}  // namespace

QString CalcularFatorVencimento(TDateTime vencimento) {
    const double days = vencimento >= FactorRestart()
                            ? std::trunc(vencimento - FactorRestart()) + 1000
                            : std::trunc(vencimento - FactorBase());
    return QString::number(static_cast<qint64>(days));
}

TDateTime PrimeiroVencimentoValido() {
    return FactorBase() + 1000;
}
TDateTime UltimoVencimentoValido() {
    return FactorRestart() + 8999;
}

QString TwzCobCodBar::LinhaDigitavel() const {
    const auto field = [this](qsizetype from, qsizetype count) {
        return Codigo.mid(from - 1, count);
    };
    const auto group = [](QString digits) {
        digits += Modulo10(digits);
        return digits.left(5) + u'.' + digits.mid(5);
    };
    return group(field(1, 4) + field(20, 5)) + u' ' + group(field(25, 10)) + u' ' +
           group(field(35, 10)) + u' ' + field(5, 1) + u' ' + field(6, 14);
}

QString TwzCobCodBar::MontarPadraoBarras() const {
    static const char* const kDigits[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};
    QString digits = Codigo;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
    if (digits.size() % 2 != 0)
        digits.prepend(u'0');
    QString pattern = QStringLiteral("0000");
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char* bars = kDigits[digits.at(i).unicode() - u'0'];
        const char* spaces = kDigits[digits.at(i + 1).unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            pattern += QChar(bars[k]);
            pattern += QChar(spaces[k]);
        }
    }
    return pattern + QStringLiteral("100");
}

QImage TwzCobCodBar::Imagem() const {
    const QString pattern = MontarPadraoBarras();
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
    for (QChar element : pattern)
        width += element == u'1' ? kWide : kNarrow;
    QImage image(width, kBarHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    int x = 0;
    for (qsizetype j = 0; j < pattern.size(); ++j) {
        const int elementWidth = pattern.at(j) == u'1' ? kWide : kNarrow;
        if (j % 2 == 0)
            painter.fillRect(QRect(x, 0, elementWidth, kBarHeight), Qt::black);
        x += elementWidth;
    }
    return image;
}
