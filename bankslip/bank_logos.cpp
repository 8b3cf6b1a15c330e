// Drawing the bank marks.
#include "bankslip/bank_logos.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <mutex>

namespace {

// 136 x 32 report pixels at four times the report resolution, so the mark prints sharply.
constexpr int kWidth = 544;
constexpr int kHeight = 128;

QColor tileColour(const QString& bank) {
    const uint hue = qHash(bank) % 360;
    return QColor::fromHsv(static_cast<int>(hue), 200, 150);
}

QImage drawLogo(const QString& bank) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(4, 4, kHeight - 8, kHeight - 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tileColour(bank));
    painter.drawRoundedRect(tile, 16, 16);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(52);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, bank);
    painter.setPen(tileColour(bank));
    font.setPixelSize(64);
    painter.setFont(font);
    painter.drawText(QRectF(kHeight + 8, 0, kWidth - kHeight - 12, kHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("BANCO ") + bank);
    return image;
}

}  // namespace

QImage bankLogo(const QString& bank) {
    static std::mutex mutex;
    static QHash<QString, QImage> drawn;
    const std::lock_guard lock(mutex);
    auto found = drawn.find(bank);
    if (found == drawn.end())
        found = drawn.insert(bank, drawLogo(bank));
    return *found;
}
