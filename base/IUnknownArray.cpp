#include "base/IUnknownArray.h"

#include <algorithm>

IUnknownArray::~IUnknownArray()
{
    IUnknownArray::ReleaseRange(0, mCount);
    mCount = 0;
}

void IUnknownArray::Add(IUnknown* item)
{
    Append(item);
    if (item != nullptr)
        item->AddRef();
}

ULONG IUnknownArray::ReleaseRange(ULONG first, ULONG end)
{
    ULONG result = end;
    end = std::min(end, mCount);
    for (ULONG i = end; i > first; --i) {
        auto* item = static_cast<IUnknown*>(mItems[i - 1]);
        if (item != nullptr) {
            // Cleared first, so that a release that reaches back into the array finds no stale entry.
            mItems[i - 1] = nullptr;
            result = item->Release();
        }
    }
    return result;
}

void IUnknownArray::RemoveAll()
{
    ReleaseRange(0, mCount);
    mCount = 0;
}
