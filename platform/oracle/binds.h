// The named binds a client hands to a statement, and how names are matched without regard to case.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/oracle/value.h"

namespace ora {

// A character of a name as its upper-case form compares it.
inline unsigned nameUpper(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? u - 32U : u;
}

// Whether two names are alike without regard to case, ASCII letters of either case alike.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && nameUpper(a[i]) != nameUpper(b[i]))
            return false;
    return true;
}

// A bind whose name and value another holder keeps (a query's parameters), read where it keeps
// them for the one statement it is handed to.
struct HeldBind {
    std::string_view name;
    const Value* value;
};

// Named binds: names without the colon, matched without regard to case ("1" for ":1"), each name
// once, kept in the order they were given. A client that fills the same binds row after row finds
// each by a short scan; past kScanned binds a name is found by its upper-case form.
class Binds {
  public:
    using value_type = std::pair<const std::string, Value>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    // A bind as a caller writes it in braces, {"NAME", value}: binds made of braces copy its name
    // and value once, into room taken once; a statement run on braces reads them where they are.
    // It points at the caller's name and text, which live as long as the braces; a text of a
    // std::string or a C string with the terminator after it.
    class Braced {
      public:
        template <typename V>
        requires(std::constructible_from<Value, V&&> &&
                 !std::is_convertible_v<V&&, std::string_view>)
            Braced(std::string_view name, V&& value)
            : name_(name), value_(std::forward<V>(value)) {}
        Braced(std::string_view name, std::string_view text)
            : name_(name), value_(Value::borrowed(text)) {}
        Braced(std::string_view name, const std::string& text)
            : name_(name), value_(Value::borrowedTerminated(text)) {}
        Braced(std::string_view name, const char* text)
            : name_(name), value_(Value::borrowedTerminated(text)) {}

        std::string_view name() const { return name_; }
        const Value& value() const { return value_; }

      private:
        std::string_view name_;
        Value value_;
    };

    // How many binds a name is found among by a scan; past them, by an index.
    static constexpr std::size_t kScanned = 16;

    Binds() = default;
    // A name given twice keeps its first value.
    Binds(std::initializer_list<Braced> binds) {
        binds_.reserve(binds.size());
        insert(binds);
    }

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
        if (const std::size_t at = indexOf(bind.first); at != npos)
            return {binds_.begin() + static_cast<std::ptrdiff_t>(at), false};
        return {added(bind), true};
    }
    // A name whose mark no bind's name has is no bind's: it is added without a search.
    void insert(std::initializer_list<Braced> binds) {
        std::uint64_t marks = 0;
        for (const value_type& bind : binds_)
            marks |= markOf(bind.first);
        for (const Braced& bind : binds) {
            const std::uint64_t mark = markOf(bind.name());
            if ((marks & mark) != 0 && indexOf(bind.name()) != npos)
                continue;
            added(std::piecewise_construct, std::forward_as_tuple(bind.name()),
                  std::forward_as_tuple(bind.value()));
            marks |= mark;
        }
    }
    template <typename Name, typename... Args>
    std::pair<iterator, bool> emplace(Name&& name, Args&&... value) {
        const std::string_view key(name);
        if (const std::size_t at = indexOf(key); at != npos)
            return {binds_.begin() + static_cast<std::ptrdiff_t>(at), false};
        return {added(std::piecewise_construct, std::forward_as_tuple(std::forward<Name>(name)),
                      std::forward_as_tuple(std::forward<Args>(value)...)),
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

    // One of 64 bits, the same for names alike: of the length and the first and last characters.
    static std::uint64_t markOf(std::string_view name) {
        if (name.empty())
            return 1;
        const std::size_t first = nameUpper(name.front());
        const std::size_t last = nameUpper(name.back());
        return std::uint64_t{1} << ((name.size() + first * 5 + last * 3) % 64);
    }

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
    // Adds a bind made in place of these arguments (a bind, or its name's and value's).
    template <typename... Bind>
    iterator added(Bind&&... bind) {
        binds_.emplace_back(std::forward<Bind>(bind)...);
        if (binds_.size() > kScanned)
            indexLast();
        return binds_.end() - 1;
    }
    // Enters the bind added last in the index of names, with those before it when it is the first
    // past kScanned; should that fail, the bind leaves again.
    void indexLast();

    std::vector<value_type> binds_;
    // Past kScanned binds, each one's index under its name in upper case.
    std::unordered_map<std::string, std::uint32_t> byName_;
    std::size_t next_ = 0;
};

}  // namespace ora
