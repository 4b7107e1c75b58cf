// How the owner-drawn lists of the library draw their rows: group headers (bold, underlined,
// with a separator line under them), ordinary entries, and entries with a check box; and the
// height of a row. The list's owner hands its WM_MEASUREITEM and WM_DRAWITEM here; the list
// hands its WM_THEMECHANGED and WM_SYSCOLORCHANGE to ThemeChanged.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/uxtheme/UxTheme.h"
#include "platform/win32/ListBox.h"

#include <string_view>

namespace VYRControls {

class OwnerDrawnListLook {
public:
    // `window` is the list's, for its "Button" theme; the theme opens when the theming gate
    // holds.
    explicit OwnerDrawnListLook(HWND window);
    ~OwnerDrawnListLook();
    OwnerDrawnListLook(const OwnerDrawnListLook&) = delete;
    OwnerDrawnListLook& operator=(const OwnerDrawnListLook&) = delete;

    // "MS Shell Dlg 2" at 10 points (12 when the application's language is Chinese or
    // Japanese), bold and underlined for headers; the caller deletes it.
    static HFONT CreateItemFont(HDC dc, bool header);

    // (font height + external leading) x 1.25, rounded.
    void MeasureItem(MEASUREITEMSTRUCT& measure) const;
    void DrawHeader(const DRAWITEMSTRUCT& item, std::u16string_view text) const;
    void DrawEntry(const DRAWITEMSTRUCT& item, std::u16string_view text) const;
    void DrawCheckEntry(const DRAWITEMSTRUCT& item, std::u16string_view text, bool checked) const;

    // Closes the theme and opens it again when the gate holds.
    void ThemeChanged();
    HTHEME Theme() const noexcept { return mTheme; }

private:
    HWND mWindow;
    HTHEME mTheme = nullptr;
};

} // namespace VYRControls
