/*
 * Measures and paints the rows of owner-drawn lists with GDI. Each draw method holds a RowFont
 * while it works, fills the whole row, then writes one line of text over it; the two entry methods
 * finish with the focus frame, while headers ignore selection. The theme handle, replaced by
 * ThemeChanged, is kept between calls and serves the check boxes alone, which are drawn the
 * classic way when it is null or theme drawing fails.
 */
#include "controls/OwnerDrawnListLook.h"

#include "controls/PointSize.h"
#include "controls/SystemVersionInfo.h"
#include "controls/Theming.h"
#include "controls/UxThemeDLL.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/owl/Application.h"
#include "platform/win32/Window.h"

#include <cmath>
#include <string>

namespace VYRControls {

namespace {

using VYRLinkingUtils::UxThemeDLL;

constexpr int kTechnology = 2; // GetDeviceCaps: the kind of device
constexpr int kRasterDisplay = 1;
constexpr int kCheckBoxPart = 3; // BP_CHECKBOX
constexpr int kCheckedNormal = 5;
constexpr int kUncheckedNormal = 1;
constexpr COLORREF kSeparatorGrey = RGB(192, 192, 192);
// DT_VCENTER takes effect only together with DT_SINGLELINE; DT_NOPREFIX keeps an ampersand in the
// text from becoming an underline.
constexpr UINT kRowText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

int ItemPoints()
{
    const owl::TApplication* application = owl::GetApplicationObject();
    // The low ten bits are the primary language, so every regional variant matches: 0x0411 gives
    // 17 and hence 12 points. Without an application the 0 leads to 10 points.
    const WORD primary = application != nullptr ? (application->GetLangId() & 0x3FF) : 0;
    return primary == 4 || primary == 17 ? 12 : 10; // Chinese, Japanese
}

// The row's font selected for the drawing's length; its height and leading measured.
class RowFont {
public:
    // The font has to be selected before measuring, because GetTextMetricsW reports on whatever
    // font the context holds.
    RowFont(HDC dc, bool header) : mDc(dc), mFont(OwnerDrawnListLook::CreateItemFont(dc, header))
    {
        mPrevious = SelectObject(dc, mFont);
        GetTextMetricsW(dc, &mMetrics);
    }
    ~RowFont()
    {
        // The earlier font goes back first, since a font should not be deleted while a context
        // still holds it.
        SelectObject(mDc, mPrevious);
        DeleteObject(mFont);
    }
    // A copy would restore and delete the same font twice.
    RowFont(const RowFont&) = delete;
    RowFont& operator=(const RowFont&) = delete;
    int LineHeight() const { return static_cast<int>(mMetrics.tmHeight + mMetrics.tmExternalLeading); }

private:
    HDC mDc;
    HFONT mFont;
    HGDIOBJ mPrevious = nullptr;
    TEXTMETRICW mMetrics{};
};

void Text(HDC dc, RECT rect, const std::u16string& text, COLORREF colour)
{
    // Transparent mode lets the row's fill show behind the letters. The mode and the text colour
    // stay set in the context afterwards.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), -1, &rect, kRowText);
}

bool Selected(const DRAWITEMSTRUCT& item)
{
    return (item.itemState & ODS_SELECTED) != 0;
}

// The row's background and text colour as ordinary entries take them.
COLORREF FillEntry(const DRAWITEMSTRUCT& item)
{
    const bool selected = Selected(item);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

void FocusIfSelected(const DRAWITEMSTRUCT& item)
{
    // DrawFocusRect works by XOR, so a second call on the same rectangle would remove the frame;
    // it must run once per drawing, after the fill. A focused row that is not selected gets no
    // frame.
    if (Selected(item) && (item.itemState & ODS_FOCUS))
        DrawFocusRect(item.hDC, &item.rcItem);
}

// The flat classic check box: a one-pixel shadow frame on the window colour, a tick when checked.
void DrawClassicCheckBox(HDC dc, const RECT& box, bool checked)
{
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_3DSHADOW));
    if (!checked)
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ previous = SelectObject(dc, pen);
    const int side = box.right - box.left;
    const int x = box.left + side / 4;
    const int y = box.top + side / 2 - 1;
    // Three copies of the stroke, each one pixel lower, make the tick thick. For a box of side 13
    // the first starts at (3, 5) from the box's corner, goes down to (6, 8) and up towards (11,
    // 2).
    for (int row = 0; row < 3; ++row) {
        MoveToEx(dc, x, y + row, nullptr);
        LineTo(dc, x + side / 6 + 1, y + row + side / 6 + 1);
        LineTo(dc, box.right - side / 5, y + row - side / 4);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

} // namespace

OwnerDrawnListLook::OwnerDrawnListLook(HWND window) : mWindow(window)
{
    // mTheme is still null from its initialiser, so this first call only opens.
    ThemeChanged();
}

OwnerDrawnListLook::~OwnerDrawnListLook()
{
    if (mTheme != nullptr)
        UxThemeDLL::CloseThemeData(mTheme);
}

void OwnerDrawnListLook::ThemeChanged()
{
    // The old handle is closed before it is overwritten, or it would leak. When the gate does not
    // hold the handle becomes null, which selects the classic check box.
    if (mTheme != nullptr)
        UxThemeDLL::CloseThemeData(mTheme);
    mTheme = VYR::ThemingGateHolds() ? UxThemeDLL::OpenThemeData(mWindow, u"Button") : nullptr;
}

HFONT OwnerDrawnListLook::CreateItemFont(HDC dc, bool header)
{
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading. At 96 dpi with no
    // scaling, 10 points give -13 and 12 points give -16.
    font.lfHeight = -VYR::PointSizeToHeight(dc, ItemPoints());
    font.lfWeight = header ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = header ? 1 : 0;
    font.lfCharSet = 1; // the default character set
    font.lfOutPrecision = GetDeviceCaps(dc, kTechnology) == kRasterDisplay ? 0 : 7;
    font.lfPitchAndFamily = 34; // variable pitch, Swiss
    const std::u16string face = u"MS Shell Dlg 2";
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

void OwnerDrawnListLook::MeasureItem(MEASUREITEMSTRUCT& measure) const
{
    // No context comes with the measuring request, so a memory context stands in. If it cannot be
    // made, itemHeight keeps the value it arrived with.
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return;
    {
        // The inner block ends the RowFont before DeleteDC, because its destructor still uses the
        // context.
        const RowFont font(dc, false);
        // A line height of 16 gives 20; 18 gives 22.5, which rounds up to 23.
        measure.itemHeight = static_cast<UINT>(std::lround(font.LineHeight() * 1.25));
    }
    DeleteDC(dc);
}

void OwnerDrawnListLook::DrawHeader(const DRAWITEMSTRUCT& item, std::u16string_view text) const
{
    HDC dc = item.hDC;
    const RowFont font(dc, true);
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
    Text(dc, item.rcItem, u" " + std::u16string(text), GetSysColor(COLOR_WINDOWTEXT));
    // One pixel high, as FillRect leaves out the bottom and right edges, and inset by 2 pixels at
    // each end.
    const RECT line{item.rcItem.left + 2, item.rcItem.bottom - 1, item.rcItem.right - 2, item.rcItem.bottom};
    HBRUSH grey = CreateSolidBrush(kSeparatorGrey);
    FillRect(dc, &line, grey);
    DeleteObject(grey);
}

void OwnerDrawnListLook::DrawEntry(const DRAWITEMSTRUCT& item, std::u16string_view text) const
{
    const RowFont font(item.hDC, false);
    const COLORREF colour = FillEntry(item);
    // Two leading spaces, against one in a header, indent the entries below their group's title.
    Text(item.hDC, item.rcItem, u"  " + std::u16string(text), colour);
    FocusIfSelected(item);
}

void OwnerDrawnListLook::DrawCheckEntry(const DRAWITEMSTRUCT& item, std::u16string_view text, bool checked) const
{
    HDC dc = item.hDC;
    const RowFont font(dc, false);
    const COLORREF colour = FillEntry(item);
    // The check box's column is a line and 6 pixels wide; the box sits square in it.
    const int column = font.LineHeight() + 6;
    const int rowHeight = item.rcItem.bottom - item.rcItem.top;
    // With a line height of 16 and a row of 20, the column is 22 and the side 18, placed 2 pixels
    // from the left and 1 from the top. The lower limit of 1 keeps the box from vanishing in very
    // low rows.
    const int side = std::max(1, std::min(column, rowHeight) - 2);
    const int left = item.rcItem.left + (column - side) / 2;
    const int top = item.rcItem.top + (rowHeight - side) / 2;
    const RECT box{left, top, left + side, top + side};
    // The order matters: the theme is drawn only with an open handle and active theming, and a
    // failed call also leads to the classic box.
    const bool themed = mTheme != nullptr && VYR::IsThemingActive() &&
                        SUCCEEDED(UxThemeDLL::DrawThemeBackground(mTheme, dc, kCheckBoxPart,
                                                                  checked ? kCheckedNormal : kUncheckedNormal, &box,
                                                                  nullptr));
    if (!themed)
        DrawClassicCheckBox(dc, box, checked);
    // Only this copy is narrowed, so the fill and the focus frame still span the whole row, check
    // box included.
    RECT rest = item.rcItem;
    rest.left += column;
    Text(dc, rest, u" " + std::u16string(text), colour);
    FocusIfSelected(item);
}

} // namespace VYRControls
