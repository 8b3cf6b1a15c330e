// The elements a band holds, at a place in millimetres from the band's top-left corner: fixed
// labels, data texts and memos bound to a row source's field, system data, variables, images,
// lines, shapes, check boxes and subreports. Elements are created by Band::add and found by name;
// a before-print event may change any of them before the band is laid out.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/report/block.h"
#include "platform/report/font.h"
#include "platform/report/page.h"
#include "platform/report/row_source.h"

namespace report {

class Section;

struct LayoutContext {
    int pageNumber = 1;
    QDateTime now;
    double bandWidth = 0;  // mm
};

class Element {
  public:
    Element(QString name, QRectF rect) : rect(rect), name_(std::move(name)) {}
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const QString& name() const { return name_; }
    QRectF rect;
    bool visible = true;

    // Lays the element out with its top at `top` (mm down the band); returns the height taken.
    virtual double layout(const LayoutContext& context, double top, Block& out) const = 0;
    // True when the element may grow past its design height and push what lies below it down.
    virtual bool canStretch() const { return false; }

  private:
    QString name_;
};

enum FrameSide : unsigned { kFrameLeft = 1, kFrameTop = 2, kFrameRight = 4, kFrameBottom = 8 };
inline constexpr unsigned kFrameAll = kFrameLeft | kFrameTop | kFrameRight | kFrameBottom;

// Common ground of everything that prints text. Without word wrap the text is one line; with
// it the text is wrapped to the width, and with stretch the element grows to hold every line
// (otherwise lines below its height are left out). Auto size fits the width to a one-line text,
// keeping the left edge, the right edge or the centre as the alignment says.
class TextElement : public Element {
  public:
    using Element::Element;
    virtual QString text(const LayoutContext& context) const = 0;
    double layout(const LayoutContext& context, double top, Block& out) const override;
    bool canStretch() const override { return stretch && wordWrap; }

    Font font;
    Align align = Align::Left;
    bool wordWrap = false;
    bool stretch = false;
    bool autoSize = false;
    QColor background;  // invalid: transparent
    unsigned frame = 0;
    Pen framePen;
};

class Label : public TextElement {
  public:
    Label(QString name, QRectF rect, QString caption = {})
        : TextElement(std::move(name), rect), caption(std::move(caption)) {}
    QString text(const LayoutContext&) const override { return caption; }
    QString caption;
};

// A memo: fixed lines, wrapped to its width.
class Memo : public TextElement {
  public:
    Memo(QString name, QRectF rect, QStringList lines = {});
    QString text(const LayoutContext&) const override { return lines.join(u'\n'); }
    QStringList lines;
};

// The current row's value of a field, in a display format; with word wrap and stretch it is a
// data memo that grows with its text.
class DataText : public TextElement {
  public:
    DataText(QString name, QRectF rect, RowSource* source, QString field)
        : TextElement(std::move(name), rect), source(source), field(std::move(field)) {}
    QString text(const LayoutContext& context) const override;
    RowSource* source;
    QString field;
    QString displayFormat;
};

enum class SystemDataKind { DateTime, Date, Time, PageNumber };

class SystemData : public TextElement {
  public:
    SystemData(QString name, QRectF rect, SystemDataKind kind)
        : TextElement(std::move(name), rect), kind(kind) {}
    QString text(const LayoutContext& context) const override;
    SystemDataKind kind;
    QString displayFormat;  // empty: dd/mm/yyyy, hh:nn:ss or the plain page number
};

// A value set by the report's events.
class Variable : public TextElement {
  public:
    using TextElement::TextElement;
    QString text(const LayoutContext&) const override;
    QVariant value;
    QString displayFormat;
};

enum class ImageMode { Stretch, Center, ActualSize };

class Image : public Element {
  public:
    using Element::Element;
    double layout(const LayoutContext& context, double top, Block& out) const override;
    QImage picture;
    ImageMode mode = ImageMode::Stretch;
};

enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse, HorizontalLine, VerticalLine };

// A box or ellipse in its rectangle, or a line across the middle of it.
class Shape : public Element {
  public:
    Shape(QString name, QRectF rect, ShapeKind kind = ShapeKind::Rectangle)
        : Element(std::move(name), rect), kind(kind) {}
    double layout(const LayoutContext& context, double top, Block& out) const override;
    ShapeKind kind;
    Pen pen;
    QColor fill;  // invalid: not filled
    double radius = 2;
};

enum class LineSide { Top, Bottom, Left, Right };

// A rule along one side of its rectangle.
class Line : public Element {
  public:
    Line(QString name, QRectF rect, LineSide side = LineSide::Top)
        : Element(std::move(name), rect), side(side) {}
    double layout(const LayoutContext& context, double top, Block& out) const override;
    LineSide side;
    Pen pen;
};

class CheckBox : public Element {
  public:
    using Element::Element;
    double layout(const LayoutContext& context, double top, Block& out) const override;
    bool checked = false;
    Pen pen;
};

// A child report printed where it stands: its bands flow down from its top, every detail row of
// its row source is printed, and what lies below it in the band is pushed down.
class SubReport : public Element {
  public:
    SubReport(QString name, QRectF rect);
    ~SubReport() override;
    double layout(const LayoutContext& context, double top, Block& out) const override;
    bool canStretch() const override { return true; }
    Section& section() const { return *section_; }
    bool keepTogether = false;

  private:
    std::unique_ptr<Section> section_;
};

}  // namespace report
