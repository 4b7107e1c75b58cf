/*
 * Serves a fixed table of 31 colours by index, either as a plain value or as a solid brush.
 * Brushes are made on first request and kept for the life of the process, so later requests for an
 * index get the same handle.
 */
#include "platform/gdi/SystemColours.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/LastError.h"

#include <array>

namespace {

// The classic scheme.
constexpr std::array<COLORREF, 31> kColours = {
    RGB(200, 200, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200)};

} // namespace

DWORD GetSysColor(int index)
{
    // The 0 for a bad index is also the value of the black entries, such as index 6, so a caller
    // can't tell the two apart.
    if (index < 0 || index >= static_cast<int>(kColours.size()))
        return 0;
    return kColours[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index)
{
    using namespace GdiInternals;
    if (index < 0 || index >= static_cast<int>(kColours.size())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Held over both the test and the filling of the slot, so that two threads can't each make a
    // brush for one index.
    auto lock = Lock();
    static std::array<HBRUSH, kColours.size()> brushes{};
    HBRUSH& brush = brushes[static_cast<std::size_t>(index)];
    if (brush == nullptr) {
        ObjectRecord record;
        // The handle is shared by everyone who asks for this index, so it is registered as a stock
        // object, not as one caller's own.
        record.stock = true;
        BrushRecord data;
        data.style = BS_SOLID;
        data.colour = kColours[static_cast<std::size_t>(index)];
        record.data = data;
        brush = reinterpret_cast<HBRUSH>(AddObject(OBJ_BRUSH, std::move(record)));
    }
    return brush;
}
