// An owning array of interface pointers: every non-null entry holds one reference from Add
// until its range is released or the array is destroyed.
#pragma once

#include "base/Array.h"
#include "platform/com/Unknown.h"

class IUnknownArray : public CArrayVoidP {
public:
    using CArrayVoidP::CArrayVoidP;
    ~IUnknownArray() override;

    // Adds a reference to a non-null pointer; null pointers are stored too.
    void Add(IUnknown* item);
    // Releases the non-null entries of [first, end) from the back and sets them to null; the
    // count stays. Answers the result of the last release, or end when there was none.
    virtual ULONG ReleaseRange(ULONG first, ULONG end);
    // Releases every entry and empties the array.
    void RemoveAll();

    IUnknown* operator[](ULONG index) const noexcept { return static_cast<IUnknown*>(mItems[index]); }
};
