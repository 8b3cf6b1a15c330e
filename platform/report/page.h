// Report pages as a list of drawn items, in millimetres from the page's top-left corner, in
// drawing order. Every item names the layout element it came from. Renderers, the viewer and the
// tests read pages in this form.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

#include "platform/report/font.h"

namespace report {

enum class Align { Left, Center, Right, Justify };

struct Pen {
    QColor color = Qt::black;
    double width = 0.26;  // mm
    Qt::PenStyle style = Qt::SolidLine;
};

// One line of text, drawn from the top of its box; a Justify line spreads its words over the box.
// A fixed pitch (mm per character, 0 for the font's own advance) places each character exactly.
struct TextItem {
    QString element;
    QRectF rect;
    QString text;
    Font font;
    Align align = Align::Left;
    double pitch = 0;
};

struct LineItem {
    QString element;
    QPointF from;
    QPointF to;
    Pen pen;
};

enum class BoxKind { Rectangle, RoundedRectangle, Ellipse };

struct BoxItem {
    QString element;
    QRectF rect;
    BoxKind kind = BoxKind::Rectangle;
    Pen pen;
    bool outlined = true;
    QColor fill;  // invalid: not filled
    double radius = 0;
};

struct ImageItem {
    QString element;
    QRectF rect;
    QImage image;
};

struct CheckBoxItem {
    QString element;
    QRectF rect;
    bool checked = false;
    Pen pen;
};

using Item = std::variant<TextItem, LineItem, BoxItem, ImageItem, CheckBoxItem>;

struct Page {
    QSizeF size;  // mm, as the paper lies
    std::vector<Item> items;
};

QRectF itemBounds(const Item& item);
void moveItem(Item& item, double dx, double dy);

// The texts of a page in drawing order, for tests and searches.
std::vector<const TextItem*> pageTexts(const Page& page);

}  // namespace report
