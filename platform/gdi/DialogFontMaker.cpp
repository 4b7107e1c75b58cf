// Gives the dialog manager the fonts of dialog templates once the drawing layer is loaded: the
// template's face, point size on a 96-dpi display, weight, italic and character set.
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MulDiv.h"
#include "platform/win32/Dialog.h"

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

WPARAM MakeFont(const PlatformDialogs::FontRequest& request)
{
    HFONT font = CreateFontW(-MulDiv(request.pointSize, kPixelsPerInch, kPointsPerInch), 0, 0, 0, request.weight,
                             request.italic ? TRUE : FALSE, FALSE, FALSE, request.charSet, 0, 0, 0, 0, request.face);
    return reinterpret_cast<WPARAM>(font);
}

void DeleteFont(WPARAM font)
{
    DeleteObject(reinterpret_cast<HGDIOBJ>(font));
}

[[maybe_unused]] const bool kInstalled = (PlatformDialogs::SetFontMaker(MakeFont, DeleteFont), true);

} // namespace
