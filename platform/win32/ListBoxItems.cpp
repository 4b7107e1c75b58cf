/*
 * Stores a list's items in display order and provides the checked lookup, insertion, removal and
 * text search that the list controls build on. At is the range check that Erase relies on too, and
 * a bad index gives null, -1 or false rather than an exception. Text comparisons fold case one
 * UTF-16 unit at a time, both for sorting and for searching.
 */
#include "platform/win32/ListBoxItems.h"

#include "platform/win32/WideChar.h"

#include <algorithm>

namespace BuiltInControls {
namespace {

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return towlower16(x) == towlower16(y); });
}

bool LessIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return towlower16(x) < towlower16(y); });
}

} // namespace

const ListBoxItem* ListBoxItems::At(int index) const noexcept
{
    return index >= 0 && index < Count() ? &mItems[static_cast<std::size_t>(index)] : nullptr;
}

ListBoxItem* ListBoxItems::At(int index) noexcept
{
    return index >= 0 && index < Count() ? &mItems[static_cast<std::size_t>(index)] : nullptr;
}

// An index equal to the count appends, as -1 does.
int ListBoxItems::Insert(int index, ListBoxItem item)
{
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return -1;
    mItems.insert(mItems.begin() + index, std::move(item));
    return index;
}

// Expects items already in order; an equal text goes after those present, so duplicates keep the
// order of their insertion.
int ListBoxItems::InsertSorted(ListBoxItem item)
{
    const auto place = std::upper_bound(mItems.begin(), mItems.end(), item, [](const ListBoxItem& a, const ListBoxItem& b) {
        return LessIgnoringCase(a.text, b.text);
    });
    // Taken before the insertion, which may invalidate `place`.
    const auto index = static_cast<int>(place - mItems.begin());
    mItems.insert(place, std::move(item));
    return index;
}

bool ListBoxItems::Erase(int index)
{
    if (At(index) == nullptr)
        return false;
    mItems.erase(mItems.begin() + index);
    return true;
}

int ListBoxItems::Find(int start, std::u16string_view text, bool exact) const
{
    const int count = Count();
    if (count == 0)
        return -1;
    if (start < -1 || start >= count)
        start = -1;
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        std::u16string_view candidate = mItems[static_cast<std::size_t>(index)].text;
        // Without `exact`, "ap" finds "Apple", and an empty text matches the first item tried.
        if (exact ? SameIgnoringCase(candidate, text)
                  : candidate.size() >= text.size() && SameIgnoringCase(candidate.substr(0, text.size()), text))
            return index;
    }
    return -1;
}

} // namespace BuiltInControls
