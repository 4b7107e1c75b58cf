/*
 * Builds two GUI fonts in one static object and hands out their handles. The object keeps
 * ownership, so callers must not delete what the getters return.
 */
#include "controls/ModuleFonts.h"

#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <iterator>

namespace VYR {

namespace {

LOGFONTW DefaultGuiFont()
{
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}

class ModuleFontPair {
public:
    ModuleFontPair()
    {
        const LOGFONTW gui = DefaultGuiFont();
        mPlain = CreateFontIndirectW(&gui);
        // Starts from zeros rather than from a copy of the GUI font, so italics, width and the
        // like are not carried over.
        LOGFONTW alternate{};
        alternate.lfHeight = gui.lfHeight;
        alternate.lfWeight = FW_NORMAL;
        alternate.lfUnderline = 1;
        alternate.lfCharSet = DEFAULT_CHARSET;
        std::copy(std::begin(gui.lfFaceName), std::end(gui.lfFaceName), std::begin(alternate.lfFaceName));
        mAlternate = CreateFontIndirectW(&alternate);
    }
    ~ModuleFontPair()
    {
        DeleteObject(mPlain);
        DeleteObject(mAlternate);
    }
    // A copy would delete the same two handles a second time.
    ModuleFontPair(const ModuleFontPair&) = delete;
    ModuleFontPair& operator=(const ModuleFontPair&) = delete;

    HFONT Plain() const { return mPlain; }
    HFONT Alternate() const { return mAlternate; }

private:
    HFONT mPlain = nullptr;
    HFONT mAlternate = nullptr;
};

// Built during static initialisation: a static initialiser in another source file may run earlier
// and would get null handles.
const ModuleFontPair gModuleFonts;

} // namespace

HFONT PlainFont() { return gModuleFonts.Plain(); }
HFONT AlternateFont() { return gModuleFonts.Alternate(); }

} // namespace VYR
