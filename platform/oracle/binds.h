// The named binds a client hands to a statement, and how names are matched without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/oracle/value.h"

namespace ora {

// Whether two names are alike without regard to case, ASCII letters of either case alike.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const auto upper = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? u - 32 : u;
    };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// Named binds: names without the colon, matched without regard to case ("1" for ":1"), each name
// once, kept in the order they were given. A client that fills the same binds row after row finds
// each by a short scan; past kScanned binds a name is found by its upper-case form.
class Binds {
  public:
    using value_type = std::pair<const std::string, Value>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    Binds() = default;
    // A name given twice keeps its first value.
    Binds(std::initializer_list<value_type> binds) { insert(binds); }

    // The bind of that name, added as null when there is none. The bind after the one named last
    // is tried first: a client filling its binds again names them in the order it gave them.
    Value& operator[](std::string_view name) {
        if (next_ < binds_.size() && binds_[next_].first == name)
            return binds_[next_++].second;
        return named(name);
    }
    // The bind of that name; std::out_of_range when there is none.
    Value& at(std::string_view name);
    const Value& at(std::string_view name) const;

    iterator find(std::string_view name) {
        const std::size_t at = indexOf(name);
        return at != npos ? binds_.begin() + static_cast<std::ptrdiff_t>(at) : binds_.end();
    }
    const_iterator find(std::string_view name) const {
        const std::size_t at = indexOf(name);
        return at != npos ? binds_.begin() + static_cast<std::ptrdiff_t>(at) : binds_.end();
    }
    bool contains(std::string_view name) const { return indexOf(name) != npos; }

    // Adds the bind unless one of its name is there: the bind of that name, and whether it was
    // added.
    std::pair<iterator, bool> insert(const value_type& bind) {
        return emplace(bind.first, bind.second);
    }
    void insert(std::initializer_list<value_type> binds) {
        for (const value_type& bind : binds)
            insert(bind);
    }
    template <typename Name, typename... Args>
    std::pair<iterator, bool> emplace(Name&& name, Args&&... value) {
        const std::string_view key(name);
        if (const std::size_t at = indexOf(key); at != npos)
            return {binds_.begin() + static_cast<std::ptrdiff_t>(at), false};
        return {added(std::string(std::forward<Name>(name)), Value(std::forward<Args>(value)...)),
                true};
    }

    iterator begin() { return binds_.begin(); }
    iterator end() { return binds_.end(); }
    const_iterator begin() const { return binds_.begin(); }
    const_iterator end() const { return binds_.end(); }
    void reserve(std::size_t count) { binds_.reserve(count); }
    std::size_t size() const { return binds_.size(); }
    bool empty() const { return binds_.empty(); }

  private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t kScanned = 16;

    std::size_t indexOf(std::string_view name) const {
        if (binds_.size() > kScanned)
            return indexByName(name);
        for (std::size_t i = 0; i < binds_.size(); ++i)
            if (sameName(binds_[i].first, name))
                return i;
        return npos;
    }
    Value& named(std::string_view name);
    std::size_t indexByName(std::string_view name) const;
    iterator added(std::string name, Value value);

    std::vector<value_type> binds_;
    // Past kScanned binds, each one's index under its name in upper case.
    std::unordered_map<std::string, std::uint32_t> byName_;
    std::size_t next_ = 0;
};

}  // namespace ora
