// The drawing vocabulary of the bulletin's report layouts: items placed in millimetres from
// their band's top-left corner, fonts in points (Arial). Decorations and fixed texts are named
// after the band and a running number; items other code looks for get their own names.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/report/band.h"

namespace bulletin_layout {

struct Box {
    double x, y, w, h;
};

enum Style : unsigned {
    kPlain = 0,
    kBold = 1,
    kCenter = 2,
    kRight = 4,
    kFramed = 8,
    kWrap = 16,  // wrapped to the width, growing with its text
};

class ItemWriter {
  public:
    explicit ItemWriter(report::Band& band) : band_(band) {}
    report::Band& band() const { return band_; }

    report::Label& label(Box at, const QString& caption, double points, unsigned style = kPlain);
    report::Memo& memo(Box at, const QStringList& lines, double points, unsigned style = kPlain);
    report::DataText& data(Box at, report::RowSource* source, const QString& field, double points,
                           unsigned style = kPlain, const QString& format = {});
    // A whole number that a band event sets, right-aligned.
    report::Variable& variable(const QString& name, Box at, double points);
    report::CheckBox& checkBox(const QString& name, Box at);
    report::Shape& frame(Box at, report::ShapeKind kind = report::ShapeKind::Rectangle);
    report::Shape& roundedFrame(Box at);
    report::Shape& horizontalRule(double x, double y, double width);
    report::Shape& verticalRule(double x, double y, double height);

  private:
    QString nextName(const char* kind);

    report::Band& band_;
    int count_ = 0;
};

}  // namespace bulletin_layout
