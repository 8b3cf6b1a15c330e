// A banded report: paper, orientation and margins in millimetres, and a body section whose page
// header, column header and page footer bands repeat on every page. Preparing it lays the bands
// out on pages by these rules:
// - each page starts with the page header (on page 1 only when printHeaderOnFirstPage) and the
//   column header, and keeps the page footer's height free at its bottom for the footer (on the
//   last page only when printFooterOnLastPage);
// - a band that does not fit in what is left of the page goes to the next page whole, unless it
//   grew (a stretching memo, a subreport): then it is cut at the deepest place that fits and that
//   cuts no text line, image, check box nor subreport row, and goes on at the top of the next
//   page; a band kept together moves whole when it fits on an empty page;
// - a band taller than an empty page is cut all the same.
//
// One engine serves both families of layouts the system uses: banded reports with sub-detail
// bands and the layouts with data pipelines and child subreports. A pipeline is a RowSource, a
// child subreport is a SubReport element holding its own section, and a sub-detail band is a band
// over its own rows after its detail band.
#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/section.h"

namespace report {

enum class Orientation { Portrait, Landscape };

struct Margins {
    double top = 10;
    double bottom = 10;
    double left = 10;
    double right = 10;
};

namespace paper {
inline const QSizeF kA4{210, 297};
inline const QSizeF kOficio{215.9, 355.6};
inline const QSizeF kLetter{215.9, 279.4};
}  // namespace paper

struct PageSetup {
    QSizeF paper = paper::kA4;  // portrait measures
    Orientation orientation = Orientation::Portrait;
    Margins margins;

    QSizeF pageSize() const;  // as the paper lies
    double bandWidth() const;
};

// Prepared pages, ready for the viewer, a printer, a PDF file or images.
struct PreparedReport {
    QString title;
    std::vector<Page> pages;
    QString printer{};  // empty: the default printer
};

class Report {
  public:
    explicit Report(QString title = {}) : title(std::move(title)) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    Section& body() { return body_; }
    const Section& body() const { return body_; }
    Element* find(const QString& name) const { return body_.find(name); }
    // The element of that name and kind; throws std::out_of_range when there is none.
    template <class T>
    T& element(const QString& name) const {
        if (auto* found = dynamic_cast<T*>(find(name)))
            return *found;
        throw std::out_of_range("report: no element " + name.toStdString());
    }

    PreparedReport prepare();

    QString title;
    PageSetup page;
    QString printer;  // the printer the pages go to; empty: the default printer
    bool printHeaderOnFirstPage = true;
    bool printFooterOnLastPage = true;
    std::function<void(Report&)> beforePrint;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

  private:
    Section body_;
};

}  // namespace report
