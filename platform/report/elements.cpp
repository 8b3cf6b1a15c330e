// Laying out each kind of element into drawn items.
#include "platform/report/elements.h"

#include <algorithm>
#include <cmath>

#include "platform/report/display_format.h"
#include "platform/report/section.h"
#include "platform/report/text_wrap.h"
#include "platform/report/units.h"

namespace report {

namespace {

void addFrame(const QString& name, const QRectF& box, unsigned frame, const Pen& pen, Block& out) {
    if (frame & kFrameTop)
        out.items.emplace_back(LineItem{name, box.topLeft(), box.topRight(), pen});
    if (frame & kFrameBottom)
        out.items.emplace_back(LineItem{name, box.bottomLeft(), box.bottomRight(), pen});
    if (frame & kFrameLeft)
        out.items.emplace_back(LineItem{name, box.topLeft(), box.bottomLeft(), pen});
    if (frame & kFrameRight)
        out.items.emplace_back(LineItem{name, box.topRight(), box.bottomRight(), pen});
}

}  // namespace

double TextElement::layout(const LayoutContext& context, double top, Block& out) const {
    const QString content = text(context);
    double left = rect.left();
    double width = rect.width();
    std::vector<WrappedLine> lines;
    if (wordWrap) {
        lines = wrapText(font, content, width);
    } else {
        lines.push_back({QString(content).replace(u'\n', u' ').remove(u'\r'), true});
        if (autoSize) {
            width = textWidth(font, lines.front().text);
            if (align == Align::Right)
                left = rect.right() - width;
            else if (align == Align::Center)
                left = rect.center().x() - width / 2;
        }
    }
    const double step = wordWrap ? lineHeight(font) : rect.height();
    double height = rect.height();
    std::size_t shown = lines.size();
    if (wordWrap && stretch) {
        height = std::max(height, step * static_cast<double>(lines.size()));
    } else if (wordWrap) {
        const auto fit = static_cast<std::size_t>(std::floor(height / step + 1e-6));
        shown = std::min(lines.size(), std::max<std::size_t>(fit, 1));
    }
    const QRectF box(left, top, width, height);
    if (background.isValid())
        out.items.emplace_back(BoxItem{name(), box, BoxKind::Rectangle, {}, false, background, 0});
    for (std::size_t i = 0; i < shown; ++i) {
        if (lines[i].text.isEmpty())
            continue;
        Align lineAlign = align;
        if (align == Align::Justify && lines[i].endsParagraph)
            lineAlign = Align::Left;
        out.items.emplace_back(
            TextItem{name(), QRectF(left, top + step * static_cast<double>(i), width, step),
                     lines[i].text, font, lineAlign, 0});
    }
    addFrame(name(), box, frame, framePen, out);
    return height;
}

Memo::Memo(QString name, QRectF rect, QStringList lines)
    : TextElement(std::move(name), rect), lines(std::move(lines)) {
    wordWrap = true;
}

QString DataText::text(const LayoutContext&) const {
    if (source == nullptr || source->eof())
        return {};
    return formatValue(source->value(field), displayFormat);
}

QString SystemData::text(const LayoutContext& context) const {
    switch (kind) {
        case SystemDataKind::PageNumber:
            return displayFormat.isEmpty() ? QString::number(context.pageNumber)
                                           : formatFloat(displayFormat, context.pageNumber);
        case SystemDataKind::Date:
            return formatDateTime(
                displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : displayFormat,
                context.now);
        case SystemDataKind::Time:
            return formatDateTime(
                displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : displayFormat, context.now);
        case SystemDataKind::DateTime:
            break;
    }
    return formatDateTime(
        displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : displayFormat,
        context.now);
}

QString Variable::text(const LayoutContext&) const {
    return formatValue(value, displayFormat);
}

double Image::layout(const LayoutContext&, double top, Block& out) const {
    if (picture.isNull())
        return rect.height();
    QRectF box = rect.translated(0, top - rect.top());
    if (mode != ImageMode::Stretch) {
        const QSizeF natural(pixelsToMm(picture.width()), pixelsToMm(picture.height()));
        const QPointF origin = mode == ImageMode::Center
                                   ? box.center() - QPointF(natural.width(), natural.height()) / 2
                                   : box.topLeft();
        box = QRectF(origin, natural);
    }
    out.items.emplace_back(ImageItem{name(), box, picture});
    return rect.height();
}

double Shape::layout(const LayoutContext&, double top, Block& out) const {
    const QRectF box = rect.translated(0, top - rect.top());
    switch (kind) {
        case ShapeKind::HorizontalLine: {
            const double y = box.center().y();
            out.items.emplace_back(LineItem{name(), {box.left(), y}, {box.right(), y}, pen});
            break;
        }
        case ShapeKind::VerticalLine: {
            const double x = box.center().x();
            out.items.emplace_back(LineItem{name(), {x, box.top()}, {x, box.bottom()}, pen});
            break;
        }
        case ShapeKind::Rectangle:
        case ShapeKind::RoundedRectangle:
        case ShapeKind::Ellipse: {
            const BoxKind boxKind = kind == ShapeKind::Rectangle ? BoxKind::Rectangle
                                    : kind == ShapeKind::Ellipse ? BoxKind::Ellipse
                                                                 : BoxKind::RoundedRectangle;
            out.items.emplace_back(BoxItem{name(), box, boxKind, pen, true, fill, radius});
            break;
        }
    }
    return rect.height();
}

double Line::layout(const LayoutContext&, double top, Block& out) const {
    const QRectF box = rect.translated(0, top - rect.top());
    switch (side) {
        case LineSide::Top:
            out.items.emplace_back(LineItem{name(), box.topLeft(), box.topRight(), pen});
            break;
        case LineSide::Bottom:
            out.items.emplace_back(LineItem{name(), box.bottomLeft(), box.bottomRight(), pen});
            break;
        case LineSide::Left:
            out.items.emplace_back(LineItem{name(), box.topLeft(), box.bottomLeft(), pen});
            break;
        case LineSide::Right:
            out.items.emplace_back(LineItem{name(), box.topRight(), box.bottomRight(), pen});
            break;
    }
    return rect.height();
}

double CheckBox::layout(const LayoutContext&, double top, Block& out) const {
    out.items.emplace_back(
        CheckBoxItem{name(), rect.translated(0, top - rect.top()), checked, pen});
    return rect.height();
}

SubReport::SubReport(QString name, QRectF rect)
    : Element(std::move(name), rect), section_(std::make_unique<Section>()) {}

SubReport::~SubReport() = default;

double SubReport::layout(const LayoutContext& context, double top, Block& out) const {
    LayoutContext inner = context;
    inner.bandWidth = rect.width();
    Block content = layoutSection(*section_, inner);
    if (keepTogether && content.height > 0)
        content.keeps.push_back({0, content.height});
    const double height = content.height;
    out.append(std::move(content), rect.left(), top);
    return height;
}

}  // namespace report
