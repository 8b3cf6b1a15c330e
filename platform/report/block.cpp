// Cutting laid-out bands at page breaks.
#include "platform/report/block.h"

#include <algorithm>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

bool crosses(double top, double bottom, double cut) {
    return top < cut - kEpsilon && bottom > cut + kEpsilon;
}

}  // namespace

bool isAtomic(const Item& item) {
    return !std::holds_alternative<LineItem>(item) && !std::holds_alternative<BoxItem>(item);
}

void Block::append(Block&& other, double left, double top) {
    for (Item& item : other.items) {
        moveItem(item, left, top);
        items.push_back(std::move(item));
    }
    for (const Span& span : other.keeps)
        keeps.push_back({span.top + top, span.bottom + top});
    height = std::max(height, top + other.height);
}

bool Block::keptWhole() const {
    return std::any_of(keeps.begin(), keeps.end(), [this](const Span& span) {
        return span.top <= kEpsilon && span.bottom >= height - kEpsilon;
    });
}

double Block::cutAt(double limit, bool groups) const {
    double cut = limit;
    for (bool moved = true; moved && cut > kEpsilon;) {
        moved = false;
        if (groups) {
            for (const Span& span : keeps) {
                if (crosses(span.top, span.bottom, cut)) {
                    cut = span.top;
                    moved = true;
                }
            }
        }
        for (const Item& item : items) {
            if (!isAtomic(item))
                continue;
            const QRectF bounds = itemBounds(item);
            if (crosses(bounds.top(), bounds.bottom(), cut)) {
                cut = bounds.top();
                moved = true;
            }
        }
    }
    return cut > kEpsilon ? cut : 0;
}

Block Block::splitAt(double cut) {
    Block rest;
    rest.height = std::max(0.0, height - cut);
    std::vector<Item> kept;
    for (Item& item : items) {
        const QRectF bounds = itemBounds(item);
        const bool crosses = bounds.bottom() > cut + kEpsilon;
        if (crosses && bounds.top() >= cut - kEpsilon) {
            moveItem(item, 0, -cut);
            rest.items.push_back(std::move(item));
            continue;
        }
        // Boxes and lines across the cut go on below it; other items stay whole above it.
        if (auto* box = std::get_if<BoxItem>(&item); crosses && box) {
            BoxItem lower = *box;
            lower.rect.setTop(0);
            lower.rect.setHeight(box->rect.bottom() - cut);
            box->rect.setBottom(cut);
            rest.items.emplace_back(std::move(lower));
        } else if (auto* line = std::get_if<LineItem>(&item); crosses && line) {
            LineItem lower = *line;
            const bool downward = line->to.y() >= line->from.y();
            QPointF& upperEnd = downward ? line->to : line->from;
            QPointF& lowerStart = downward ? lower.from : lower.to;
            QPointF& lowerEnd = downward ? lower.to : lower.from;
            upperEnd.setY(cut);
            lowerStart.setY(0);
            lowerEnd.setY(lowerEnd.y() - cut);
            rest.items.emplace_back(std::move(lower));
        }
        kept.push_back(std::move(item));
    }
    items = std::move(kept);
    std::vector<Span> upper;
    for (const Span& span : keeps) {
        if (span.bottom <= cut + kEpsilon)
            upper.push_back(span);
        else
            rest.keeps.push_back({std::max(0.0, span.top - cut), span.bottom - cut});
    }
    keeps = std::move(upper);
    height = cut;
    return rest;
}

}  // namespace report
