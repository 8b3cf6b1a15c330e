// A band of a layout: a strip of the page width that holds elements and prints as a whole,
// growing when a stretching element or a subreport in it grows. Elements below a growing one
// move down by its growth. A detail or sub-detail band with a row source prints once per row.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/report/block.h"
#include "platform/report/elements.h"

namespace report {

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, SubDetail, Summary, PageFooter };

class Band {
  public:
    Band(BandKind kind, QString name, double height)
        : kind(kind), name(std::move(name)), height(height) {}

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *element;
        elements_.push_back(std::move(element));
        return added;
    }
    // Removes and destroys an element of this band; false when it is not here.
    bool remove(const Element& element);
    // Elements draw in their order: the last one over the others.
    void bringToFront(const Element& element);
    void sendToBack(const Element& element);
    Element* find(const QString& name) const;
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    // The right edge of the rightmost visible element (0 for an empty band).
    double contentRight() const;

    // Lays the band out with its elements pushed down by the growth of those above them.
    Block layout(const LayoutContext& context) const;
    // Prints the band once when it is enabled and its before-print event lets it: lays it out,
    // hands the block to `place`, then runs the after-print event.
    void print(const LayoutContext& context, const std::function<void(Block&&)>& place);

    const BandKind kind;
    const QString name;
    double height;
    bool enabled = true;
    bool keepTogether = false;
    QColor color;  // invalid: transparent
    RowSource* source = nullptr;
    // Runs before each print; setting the flag false skips this print.
    std::function<void(Band&, bool& print)> beforePrint;
    std::function<void(Band&)> afterPrint;

  private:
    std::vector<std::unique_ptr<Element>>::iterator locate(const Element& element);

    std::vector<std::unique_ptr<Element>> elements_;
};

}  // namespace report
