// OWL's bitmap: a handle it may own, or a new one compatible with a device context.
#pragma once

#include "platform/gdi/Bitmaps.h"
#include "platform/owl/GdiObject.h"

namespace owl {

class TBitmap : public TGdiObject {
public:
    explicit TBitmap(HBITMAP handle, bool autoDelete = false) noexcept : TGdiObject(handle, autoDelete) {}
    // Like the bitmap `dc` holds (32 bits unless it is a fresh memory context).
    TBitmap(HDC dc, int width, int height) : TGdiObject(CreateCompatibleBitmap(dc, width, height), true) {}
    TBitmap(TBitmap&&) noexcept = default;

    HBITMAP GetHandle() const noexcept { return static_cast<HBITMAP>(TGdiObject::GetHandle()); }
    operator HBITMAP() const noexcept { return GetHandle(); }

    // 0 for a bitmap that is no more.
    int Width() const noexcept { return Info().bmWidth; }
    int Height() const noexcept { return Info().bmHeight; }

private:
    BITMAP Info() const noexcept
    {
        BITMAP info{};
        GetObjectW(GetHandle(), sizeof info, &info);
        return info;
    }
};

} // namespace owl
