// Helpers over drawn items.
#include "platform/report/page.h"

namespace report {

// A line's bounds are the rectangle spanned by its endpoints, normalised so that a line drawn
// right to left or upward still gets a positive size. A horizontal line gives a rectangle of zero
// height.
QRectF itemBounds(const Item& item) {
    return std::visit(
        [](const auto& drawn) -> QRectF {
            using T = std::decay_t<decltype(drawn)>;
            if constexpr (std::is_same_v<T, LineItem>)
                return QRectF(drawn.from, drawn.to).normalized();
            else
                return drawn.rect;
        },
        item);
}

// A line moves both endpoints; every other item moves its rectangle.
void moveItem(Item& item, double dx, double dy) {
    std::visit(
        [dx, dy](auto& drawn) {
            using T = std::decay_t<decltype(drawn)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                drawn.from += QPointF(dx, dy);
                drawn.to += QPointF(dx, dy);
            } else {
                drawn.rect.translate(dx, dy);
            }
        },
        item);
}

// The pointers point into page.items and are valid only while that vector is neither changed nor
// destroyed.
std::vector<const TextItem*> pageTexts(const Page& page) {
    std::vector<const TextItem*> texts;
    for (const Item& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item))
            texts.push_back(text);
    return texts;
}

}  // namespace report
