#include "platform/oracle/binds.h"

#include <numeric>
#include <stdexcept>

namespace ora {

const Value& Binds::at(std::string_view name) const {
    const std::size_t found = indexOf(name);
    if (found == npos)
        throw std::out_of_range("no bind " + std::string(name));
    return binds_[found].second;
}

Value& Binds::at(std::string_view name) {
    return const_cast<Value&>(std::as_const(*this).at(name));
}

Value& Binds::named(std::string_view name) {
    std::size_t found = indexOf(name);
    if (found == npos) {
        added(std::string(name), Value());
        found = binds_.size() - 1;
    }
    next_ = found + 1;
    return binds_[found].second;
}

std::vector<std::uint32_t>::const_iterator Binds::placeInNameOrder(std::string_view name) const {
    return std::lower_bound(byName_.begin(), byName_.end(), name,
                            [this](std::uint32_t i, std::string_view n) {
                                return CaseInsensitiveLess::compare(binds_[i].first, n) < 0;
                            });
}

std::size_t Binds::indexInNameOrder(std::string_view name) const {
    const auto place = placeInNameOrder(name);
    return place != byName_.end() && CaseInsensitiveLess::equal(binds_[*place].first, name) ? *place
                                                                                            : npos;
}

// The name order is room reserved beforehand: once the bind is added, nothing fails.
Binds::iterator Binds::added(std::string name, Value value) {
    if (binds_.size() >= kScanned)
        byName_.reserve(binds_.size() + 1);
    binds_.emplace_back(std::move(name), std::move(value));
    if (binds_.size() == kScanned + 1) {
        byName_.resize(binds_.size());
        std::iota(byName_.begin(), byName_.end(), 0);
        std::sort(byName_.begin(), byName_.end(), [this](std::uint32_t a, std::uint32_t b) {
            return CaseInsensitiveLess::compare(binds_[a].first, binds_[b].first) < 0;
        });
    } else if (binds_.size() > kScanned + 1) {
        byName_.insert(placeInNameOrder(binds_.back().first),
                       static_cast<std::uint32_t>(binds_.size() - 1));
    }
    return binds_.end() - 1;
}

}  // namespace ora
