// Items of the bulletin's report layouts.
#include "bulletin/layout_items.h"

#include <QRectF>

namespace bulletin_layout {

namespace {

QRectF rectOf(Box at) {
    return QRectF(at.x, at.y, at.w, at.h);
}

void styleText(report::TextElement& text, double points, unsigned style) {
    text.font.pointSize = points;
    text.font.bold = (style & kBold) != 0;
    if (style & kCenter)
        text.align = report::Align::Center;
    else if (style & kRight)
        text.align = report::Align::Right;
    if (style & kFramed)
        text.frame = report::kFrameAll;
    if (style & kWrap) {
        text.wordWrap = true;
        text.stretch = true;
    }
}

}  // namespace

QString ItemWriter::nextName(const char* kind) {
    return band_.name + QString::fromLatin1(kind) + QString::number(++count_);
}

report::Label& ItemWriter::label(Box at, const QString& caption, double points, unsigned style) {
    auto& item = band_.add<report::Label>(nextName("Label"), rectOf(at), caption);
    styleText(item, points, style);
    return item;
}

report::Memo& ItemWriter::memo(Box at, const QStringList& lines, double points, unsigned style) {
    auto& item = band_.add<report::Memo>(nextName("Memo"), rectOf(at), lines);
    styleText(item, points, style);
    return item;
}

report::DataText& ItemWriter::data(Box at, report::RowSource* source, const QString& field,
                                   double points, unsigned style, const QString& format) {
    auto& item = band_.add<report::DataText>(nextName("DBText"), rectOf(at), source, field);
    styleText(item, points, style);
    item.displayFormat = format;
    return item;
}

report::Variable& ItemWriter::variable(const QString& name, Box at, double points) {
    auto& item = band_.add<report::Variable>(name, rectOf(at));
    styleText(item, points, kRight);
    item.value = 0LL;
    return item;
}

report::CheckBox& ItemWriter::checkBox(const QString& name, Box at) {
    return band_.add<report::CheckBox>(name, rectOf(at));
}

report::Shape& ItemWriter::frame(Box at, report::ShapeKind kind) {
    return band_.add<report::Shape>(nextName("Shape"), rectOf(at), kind);
}

report::Shape& ItemWriter::roundedFrame(Box at) {
    auto& shape = frame(at, report::ShapeKind::RoundedRectangle);
    shape.radius = 2;
    return shape;
}

report::Shape& ItemWriter::horizontalRule(double x, double y, double width) {
    return frame({x, y - 0.5, width, 1}, report::ShapeKind::HorizontalLine);
}

report::Shape& ItemWriter::verticalRule(double x, double y, double height) {
    return frame({x - 0.5, y, 1, height}, report::ShapeKind::VerticalLine);
}

}  // namespace bulletin_layout
