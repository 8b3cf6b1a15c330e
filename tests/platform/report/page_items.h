// Reading drawn pages back in tests: the element an item was drawn for.
#pragma once

#include <variant>

#include "platform/report/page.h"

namespace report {

inline const QString& itemElement(const Item& item) {
    return std::visit([](const auto& drawn) -> const QString& { return drawn.element; }, item);
}

}  // namespace report
