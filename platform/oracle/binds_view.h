// The binds a statement reads while it runs, where the caller holds them: a Binds, binds that a
// caller wrote in braces for the one call, or binds another holder keeps; read in place rather
// than copied.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/oracle/binds.h"

namespace ora {

// A view lives no longer than the call it is made for.
class BindsView {
  public:
    BindsView(const Binds& binds) : binds_(&binds), size_(binds.size()) {}
    // Braces that readInPlace() takes.
    explicit BindsView(std::span<const Binds::Braced> braced)
        : braced_(braced.data()), size_(braced.size()) {}
    explicit BindsView(std::span<const HeldBind> held) : held_(held.data()), size_(held.size()) {}

    // Whether braces are read in place: at most Binds::kScanned of them. More are copied into
    // Binds, which find a name among many by an index.
    static bool readInPlace(std::initializer_list<Binds::Braced> braced) {
        return braced.size() <= Binds::kScanned;
    }

    std::size_t size() const { return size_; }
    // Whether each name is given once: Binds keep a name's first value; braces and held binds
    // may give a name again, whose first bind counts.
    bool eachNameOnce() const { return binds_ != nullptr; }
    // The name and value of the bind given at `i`, counting from 0.
    std::string_view name(std::size_t i) const {
        if (binds_)
            return binds_->begin()[at(i)].first;
        return braced_ ? braced_[i].name() : held_[i].name;
    }
    const Value& value(std::size_t i) const {
        if (binds_)
            return binds_->begin()[at(i)].second;
        return braced_ ? braced_[i].value() : *held_[i].value;
    }
    // Where the bind of that name is, without regard to case; size() when there is none.
    std::size_t indexOf(std::string_view name) const {
        if (binds_)
            return static_cast<std::size_t>(binds_->find(name) - binds_->begin());
        for (std::size_t i = 0; i < size_; ++i)
            if (sameName(this->name(i), name))
                return i;
        return size_;
    }
    // The value of the bind of that name; null when there is none.
    const Value* find(std::string_view name) const {
        const std::size_t i = indexOf(name);
        return i < size_ ? &value(i) : nullptr;
    }

  private:
    static std::ptrdiff_t at(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }

    const Binds* binds_ = nullptr;
    const Binds::Braced* braced_ = nullptr;
    const HeldBind* held_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace ora
