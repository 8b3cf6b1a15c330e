// Font substitution and text measures on a 1200-dpi reference image.
#include "platform/report/font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/report/units.h"

namespace report {

namespace {

// Text is measured at 1200 dots per inch, so glyph advances rounded to whole pixels err by at most
// a 1200th of an inch.
constexpr double kReferenceDpi = 1200;

// A 1×1 image that stands only as a paint device whose resolution fonts are measured against. Its
// dots per metre are 1200 / 0.0254, rounded to 47244.
const QImage& referenceDevice() {
    static const QImage image = [] {
        QImage device(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(kReferenceDpi / 0.0254));
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        return device;
    }();
    return image;
}

// The cache key joins family, point size, bold and italic. Fonts that differ only in underline or
// colour share one measure entry.
QString fontKey(const Font& font) {
    return QStringLiteral("%1|%2|%3%4")
        .arg(font.family)
        .arg(font.pointSize)
        .arg(font.bold)
        .arg(font.italic);
}

// The measures of the fonts used so far, owned by the application: they go with it, and the
// next application measures anew.
class MetricsCache : public QObject {
  public:
    // As a child of the application, the cache is deleted along with it.
    explicit MetricsCache(QObject* application) : QObject(application) {}
    // Each measure is held through a pointer, so the reference that metrics() returns stays put
    // when the hash grows.
    QHash<QString, std::shared_ptr<QFontMetricsF>> entries;
};

// Throws std::logic_error when there is no QGuiApplication. The QPointer turns null once the
// application deletes the cache, and a later call then builds a fresh cache under the current
// application.
const QFontMetricsF& metrics(const Font& font) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        throw std::logic_error("report: text can only be measured inside a QGuiApplication");
    static QPointer<MetricsCache> cache;
    if (!cache)
        cache = new MetricsCache(application);
    auto& entry = cache->entries[fontKey(font)];
    if (!entry)
        entry = std::make_shared<QFontMetricsF>(toQFont(font), &referenceDevice());
    return *entry;
}

// One reference pixel in millimetres: a horizontal advance of 1200 reference pixels is one inch.
constexpr double kMmPerReferencePixel = kMmPerInch / kReferenceDpi;

}  // namespace

// The comparison ignores case, so "arial" maps like "Arial". Any other name is returned as it
// came.
QString installedFamily(const QString& family) {
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return family;
}

QFont toQFont(const Font& font) {
    QFont result(installedFamily(font.family));
    result.setPointSizeF(font.pointSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // With hinting and kerning off, advances do not snap to the device's pixel grid. Widths
    // measured at 1200 dpi therefore match what is drawn at other resolutions.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    return result;
}

double textWidth(const Font& font, const QString& text) {
    return metrics(font).horizontalAdvance(text) * kMmPerReferencePixel;
}

double lineHeight(const Font& font) {
    return metrics(font).height() * kMmPerReferencePixel;
}

}  // namespace report
