// The code tables of the file layouts and the slips (occurrences, document kinds, issue codes):
// constant arrays of pairs in the order of the bank's own table, read by one lookup.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

template <class Key, class Value>
using CodeRow = std::pair<Key, Value>;

// The value of the row of `key`, or `otherwise` when the table has none.
template <class Key, class Value, std::size_t N>
constexpr Value lookup(const CodeRow<Key, Value> (&table)[N], std::type_identity_t<Key> key,
                       std::type_identity_t<Value> otherwise) {
    for (const auto& [rowKey, value] : table)
        if (rowKey == key)
            return value;
    return otherwise;
}
