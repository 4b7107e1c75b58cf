// The base of OWL's drawing objects: a GDI handle that the object deletes when it owns it.
// Objects are moved, never copied, so that one handle has one owner.
#pragma once

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"

#include <utility>

namespace owl {

class TGdiObject {
public:
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    HGDIOBJ GetHandle() const noexcept { return mHandle; }
    bool IsValid() const noexcept { return mHandle != nullptr; }
    // Gives the handle up: the caller owns it afterwards (for calls that take it over).
    HGDIOBJ Release() noexcept
    {
        mOwned = false;
        return std::exchange(mHandle, nullptr);
    }

protected:
    TGdiObject(HGDIOBJ handle, bool owned) noexcept : mHandle(handle), mOwned(owned) {}
    TGdiObject(TGdiObject&& other) noexcept
        : mHandle(std::exchange(other.mHandle, nullptr)), mOwned(std::exchange(other.mOwned, false))
    {
    }
    ~TGdiObject()
    {
        if (mOwned && mHandle != nullptr)
            DeleteObject(mHandle);
    }

private:
    HGDIOBJ mHandle;
    bool mOwned;
};

} // namespace owl
