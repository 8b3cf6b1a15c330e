/*
 * Looks up, adds and indexes named binds. at() throws std::out_of_range for an unknown name;
 * named() appends a null bind instead. Both search through indexOf(). Once the bind count first
 * passes kScanned, indexLast() fills byName_ with every name in upper case, then adds one entry
 * per later bind.
 */
#include "platform/oracle/binds.h"

#include <stdexcept>

#include "platform/oracle/text.h"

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
        added(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple());
        found = binds_.size() - 1;
    }
    // Pointing past this bind lets operator[] match the next name given in the same order without
    // a search.
    next_ = found + 1;
    return binds_[found].second;
}

std::size_t Binds::indexByName(std::string_view name) const {
    const auto found = byName_.find(upperAscii(std::string(name)));
    return found != byName_.end() ? found->second : npos;
}

void Binds::indexLast() {
    try {
        // The seventeenth bind (kScanned 16, plus 1) meets an empty index, so every earlier name
        // goes in with it.
        if (binds_.size() == kScanned + 1) {
            for (std::size_t i = 0; i < binds_.size(); ++i)
                byName_.emplace(upperAscii(binds_[i].first), static_cast<std::uint32_t>(i));
        } else {
            byName_.emplace(upperAscii(binds_.back().first),
                            static_cast<std::uint32_t>(binds_.size() - 1));
        }
    } catch (...) {
        // The map is emptied on the first indexing, so a partial index never outlives a failure;
        // after pop_back the count is back to kScanned and lookups scan again.
        if (binds_.size() == kScanned + 1)
            byName_.clear();
        binds_.pop_back();
        throw;
    }
}

}  // namespace ora
