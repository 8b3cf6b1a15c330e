// A laid-out band: its drawn items relative to the band's top-left corner, its height and the
// spans that must not be cut by a page break (a band that did not stretch, one row of a
// subreport, a subreport kept together). Texts, images and check boxes are never cut either.
#pragma once

#include <vector>

#include "platform/report/page.h"

namespace report {

struct Span {
    double top = 0;
    double bottom = 0;
};

struct Block {
    double height = 0;
    std::vector<Item> items;
    std::vector<Span> keeps;

    // Places `other` at `left`, `top` of this block (items, keeps and the height follow).
    void append(Block&& other, double left, double top);
    bool keptWhole() const;
    // The deepest place at most `limit` down that cuts no kept span nor atomic item; 0 when
    // there is none. With `groups` false only atomic items count.
    double cutAt(double limit, bool groups) const;
    // Moves everything below `cut` into a new block, splitting boxes and lines that cross it.
    Block splitAt(double cut);
};

bool isAtomic(const Item& item);

}  // namespace report
