// The items of a list box or a combo box's list: texts with the caller's values, in order.
// Not for use outside platform/win32.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace BuiltInControls {

struct ListBoxItem {
    std::u16string text;
    ULONG_PTR data = 0;
};

class ListBoxItems {
public:
    int Count() const noexcept { return static_cast<int>(mItems.size()); }
    // Null for an index that names no item.
    const ListBoxItem* At(int index) const noexcept;
    ListBoxItem* At(int index) noexcept;

    // Before `index`, or at the end for -1; answers where it went, -1 for an index beyond the
    // end (nothing is inserted then).
    int Insert(int index, ListBoxItem item);
    // In its place in the order of the texts, ignoring case, after the items of an equal text.
    int InsertSorted(ListBoxItem item);
    bool Erase(int index);
    void Clear() noexcept { mItems.clear(); }

    // The first item after `start` (-1 or an index beyond the end: from the first), going round
    // to `start` itself, whose text equals `text` (`exact`) or begins with it, ignoring case;
    // -1 when there is none.
    int Find(int start, std::u16string_view text, bool exact) const;

private:
    std::vector<ListBoxItem> mItems;
};

} // namespace BuiltInControls
