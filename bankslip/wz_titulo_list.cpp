// The owning list of titles of a file.
#include "bankslip/slip_error.h"
#include "bankslip/wz_cobranca.h"

void TwzTituloList::checkIndex(int Index, int limit) const {
    // The accepted range is 0 to limit inclusive. Insert passes Count(), which allows appending at
    // the end, while Items and SetItem pass Count() - 1, so every index fails on an empty list.
    if (Index < 0 || Index > limit)
        throw SlipError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void TwzTituloList::checkTitle(const TwzTitulo* ATitulo) {
    if (ATitulo == nullptr)
        throw SlipError(QStringLiteral("Invalid class typecast"));
}

// The list stores its own copy made through Assign, so the caller's title stays separate; the
// return value is the new index.
int TwzTituloList::Add(const TwzTitulo& ATitulo) {
    auto copy = std::make_unique<TwzTitulo>();
    copy->Assign(ATitulo);
    items_.push_back(std::move(copy));
    return Count() - 1;
}

void TwzTituloList::Insert(int Index, std::unique_ptr<TwzTitulo> ATitulo) {
    // Both checks run before the insert, so on a throw the list is unchanged and the passed title
    // is destroyed with its pointer.
    checkIndex(Index, Count());
    checkTitle(ATitulo.get());
    items_.insert(items_.begin() + Index, std::move(ATitulo));
}

// Matching is by pointer identity, not by content, and the first match wins.
int TwzTituloList::IndexOf(const TwzTitulo* ATitulo) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].get() == ATitulo)
            return i;
    return -1;
}

// The erased unique_ptr destroys the title; the result is the former index, or -1 when the title
// is absent.
int TwzTituloList::Remove(const TwzTitulo* ATitulo) {
    const int index = IndexOf(ATitulo);
    if (index >= 0)
        items_.erase(items_.begin() + index);
    return index;
}

TwzTitulo& TwzTituloList::Items(int Index) const {
    checkIndex(Index, Count() - 1);
    return *items_[static_cast<std::size_t>(Index)];
}

void TwzTituloList::SetItem(int Index, std::unique_ptr<TwzTitulo> ATitulo) {
    checkIndex(Index, Count() - 1);
    checkTitle(ATitulo.get());
    std::unique_ptr<TwzTitulo>& slot = items_[static_cast<std::size_t>(Index)];
    // When the slot already holds this exact title, releasing the incoming pointer stops the title
    // from being deleted while the slot still owns it.
    if (slot.get() == ATitulo.get())
        static_cast<void>(ATitulo.release());  // already owned by this slot
    else
        slot = std::move(ATitulo);
}
