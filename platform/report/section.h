// An ordered set of bands printed as one flow: the title bands, then the detail band once per
// row of its source (or once without one) with its sub-detail bands after each row, then the
// summary bands. A report's body and every subreport are sections; page header, page footer and
// column header bands only mean something in a report's body, where the pages repeat them.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/band.h"

namespace report {

class Section {
  public:
    Band& addBand(BandKind kind, QString name, double height);
    Band* band(BandKind kind) const;  // the first band of that kind
    Band* findBand(const QString& name) const;
    // The element of that name in any band, subreports included.
    Element* find(const QString& name) const;
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

    // Prints the flow band by band, handing each laid-out band to `place`; the context it reads
    // is the one `place` keeps current (page number).
    void walk(const LayoutContext& context, const std::function<void(Block&&, const Band&)>& place);

  private:
    void printBand(Band& band, const LayoutContext& context,
                   const std::function<void(Block&&, const Band&)>& place);
    void printRows(Band& band, const LayoutContext& context,
                   const std::function<void(Block&&, const Band&)>& place,
                   const std::vector<Band*>& subDetails);

    std::vector<std::unique_ptr<Band>> bands_;
};

// A section laid out as one block, its bands one below the other (used for subreports).
Block layoutSection(Section& section, const LayoutContext& context);

}  // namespace report
