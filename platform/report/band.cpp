// Band layout: element growth, pushing down and the band's own height.
#include "platform/report/band.h"

#include <algorithm>
#include <numeric>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

}  // namespace

std::vector<std::unique_ptr<Element>>::iterator Band::locate(const Element& element) {
    return std::find_if(elements_.begin(), elements_.end(),
                        [&](const auto& owned) { return owned.get() == &element; });
}

bool Band::remove(const Element& element) {
    const auto found = locate(element);
    if (found == elements_.end())
        return false;
    elements_.erase(found);
    return true;
}

void Band::bringToFront(const Element& element) {
    const auto found = locate(element);
    if (found != elements_.end())
        std::rotate(found, found + 1, elements_.end());
}

void Band::sendToBack(const Element& element) {
    const auto found = locate(element);
    if (found != elements_.end())
        std::rotate(elements_.begin(), found, found + 1);
}

Element* Band::find(const QString& name) const {
    for (const auto& element : elements_)
        if (element->name().compare(name, Qt::CaseInsensitive) == 0)
            return element.get();
    return nullptr;
}

double Band::contentRight() const {
    double right = 0;
    for (const auto& element : elements_)
        if (element->visible)
            right = std::max(right, element->rect.right());
    return right;
}

Block Band::layout(const LayoutContext& context) const {
    Block block;
    block.height = height;
    if (color.isValid())
        block.items.emplace_back(BoxItem{name,
                                         QRectF(0, 0, context.bandWidth, height),
                                         BoxKind::Rectangle,
                                         {},
                                         false,
                                         color,
                                         0});
    const bool stretches = std::any_of(elements_.begin(), elements_.end(),
                                       [](const auto& e) { return e->visible && e->canStretch(); });
    if (!stretches) {
        for (const auto& element : elements_)
            if (element->visible)
                element->layout(context, element->rect.top(), block);
        block.keeps.push_back({0, height});
        return block;
    }

    // Top to bottom: each element moves down by the largest push of the stretching elements that
    // end above it; each stretching element pushes by its own move plus its growth.
    std::vector<std::size_t> order(elements_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return elements_[a]->rect.top() < elements_[b]->rect.top();
    });
    struct Pusher {
        double designBottom;
        double push;
    };
    std::vector<Pusher> pushers;
    std::vector<Block> parts(elements_.size());
    double extra = 0;
    for (std::size_t index : order) {
        const Element& element = *elements_[index];
        if (!element.visible)
            continue;
        double shift = 0;
        for (const Pusher& pusher : pushers)
            if (pusher.designBottom <= element.rect.top() + kEpsilon)
                shift = std::max(shift, pusher.push);
        const double taken = element.layout(context, element.rect.top() + shift, parts[index]);
        const double growth = std::max(0.0, taken - element.rect.height());
        if (element.canStretch())
            pushers.push_back({element.rect.bottom(), shift + growth});
        extra = std::max(extra, shift + growth);
    }
    block.height = height + extra;
    if (color.isValid())
        std::get<BoxItem>(block.items.front()).rect.setHeight(block.height);
    for (Block& part : parts) {
        for (Item& item : part.items)
            block.items.push_back(std::move(item));
        for (const Span& span : part.keeps)
            block.keeps.push_back(span);
    }
    if (extra <= kEpsilon)
        block.keeps.push_back({0, block.height});
    return block;
}

void Band::print(const LayoutContext& context, const std::function<void(Block&&)>& place) {
    if (!enabled)
        return;
    bool printing = true;
    if (beforePrint)
        beforePrint(*this, printing);
    if (!printing)
        return;
    place(layout(context));
    if (afterPrint)
        afterPrint(*this);
}

}  // namespace report
