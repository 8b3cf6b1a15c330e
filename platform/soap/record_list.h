// RecordList: the items of a list-of-records member; the list owns its records (null items
// allowed).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace soap {

class TRemotable;

class RecordList {
  public:
    RecordList() = default;
    RecordList(RecordList&&) noexcept = default;
    RecordList& operator=(RecordList&& other) noexcept;
    ~RecordList();

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The item as the record class the caller expects (the list's item type or a class derived
    // from it); null for a null item.
    template <class T = TRemotable>
    T* at(std::size_t index) const {
        return static_cast<T*>(items_.at(index).get());
    }
    void append(std::unique_ptr<TRemotable> item);
    // Frees the items from the first to the last, each slot emptied before its record is freed.
    void clear() noexcept;

  private:
    std::vector<std::unique_ptr<TRemotable>> items_;
};

}  // namespace soap
