/*
 * Paints the parts of the visual style with plain GDI calls, and answers their sizes, regions and
 * text colours from fixed values. A class name goes through ClassOf to a ThemeClass, HasPart tells
 * whether a part number belongs to that class, and the functions after it take the pair as already
 * checked. Draw and Region share StemPoints and the corner constants, so that a balloon, its stem
 * and a push button keep one outline in both. Nothing is cached: the pens and brushes are made for
 * one call and deleted before it returns.
 */
#include "platform/uxtheme/ThemeParts.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/win32/WideChar.h"

#include <algorithm>
#include <array>
#include <string>

namespace ThemeParts {

namespace {

// The two colours RoundBox needs: the inside, and the one-pixel outline.
struct Look {
    COLORREF fill;
    COLORREF border;
};

constexpr COLORREF kHotFill = RGB(229, 241, 251);
constexpr COLORREF kHotBorder = RGB(60, 127, 177);
constexpr COLORREF kPressedFill = RGB(204, 228, 247);
constexpr COLORREF kPressedBorder = RGB(44, 98, 139);
constexpr COLORREF kBalloonFill = RGB(250, 252, 255);
constexpr COLORREF kBalloonBorder = RGB(118, 130, 150);
// The width and height of the ellipse that rounds a corner, as RoundRect takes them, so 10 gives a
// radius of about 5 pixels. Draw and Region must use the same value, or the region would cut into
// the drawn outline or stand outside it.
constexpr int kBalloonCorner = 10;
constexpr int kButtonCorner = 5;

// PBS_NORMAL and any state not listed take the default look, so an unknown state still draws a
// button.
Look PushButtonLook(int state)
{
    switch (state) {
    case PBS_HOT: return {kHotFill, kHotBorder};
    case PBS_PRESSED: return {kPressedFill, kPressedBorder};
    case PBS_DISABLED: return {RGB(244, 244, 244), RGB(173, 178, 181)};
    case PBS_DEFAULTED: return {RGB(236, 240, 248), RGB(51, 153, 255)};
    default: return {RGB(236, 240, 248), RGB(112, 112, 112)};
    }
}

// Fills the rounded rectangle and outlines it one pixel wide.
void RoundBox(HDC dc, const RECT& rect, const Look& look, int corner)
{
    HPEN pen = CreatePen(PS_SOLID, 1, look.border);
    HBRUSH brush = CreateSolidBrush(look.fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
    // GDI does not delete an object that is still selected into a context, so the old pen and
    // brush go back before the new ones are deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Two diagonals, mirrored left to right. For a rectangle from 0 to 13 and an inset of 3, the first
// runs from (3, 3) towards (10, 10) and the second from (9, 3) towards (2, 10). LineTo stops short
// of its end point, so both paths span columns 3 to 9 before the pen's width is added; the two -1
// terms are what lines them up.
void Cross(HDC dc, const RECT& rect, COLORREF colour, int inset)
{
    HPEN pen = CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, rect.left + inset, rect.top + inset, nullptr);
    LineTo(dc, rect.right - inset, rect.bottom - inset);
    MoveToEx(dc, rect.right - inset - 1, rect.top + inset, nullptr);
    LineTo(dc, rect.left + inset - 1, rect.bottom - inset);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The stem's triangle: the tip, the corner along its wall, and the far corner of its base.
std::array<POINT, 3> StemPoints(int state, const RECT& r)
{
    const LONG middle = (r.left + r.right) / 2;
    // DrawStem relies on the order of the points: index 0 must be the tip, and 1 and 2 the ends of
    // the base. For a rectangle from (0, 0) to (20, 20), the centred upward stem is (10, 0), (0,
    // 20), (20, 20).
    switch (state) {
    case TTBSS_POINTINGUPLEFTWALL: return {{{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}}};
    case TTBSS_POINTINGUPCENTERED: return {{{middle, r.top}, {r.left, r.bottom}, {r.right, r.bottom}}};
    case TTBSS_POINTINGDOWNRIGHTWALL: return {{{r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}}};
    case TTBSS_POINTINGDOWNCENTERED: return {{{middle, r.bottom}, {r.left, r.top}, {r.right, r.top}}};
    case TTBSS_POINTINGDOWNLEFTWALL: return {{{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}}};
    // Takes both TTBSS_POINTINGUPRIGHTWALL and any unknown state, so there is a triangle for every
    // state.
    default: return {{{r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}}; // up, right wall
    }
}

void DrawStem(HDC dc, int state, const RECT& rect)
{
    const auto points = StemPoints(state, rect);
    HRGN shape = CreatePolygonRgn(points.data(), 3, ALTERNATE);
    HBRUSH fill = CreateSolidBrush(kBalloonFill);
    // The fill comes before the outline, which would otherwise be partly painted over.
    FillRgn(dc, shape, fill);
    DeleteObject(fill);
    DeleteObject(shape);
    // The wall and the slant are edges of the balloon; the base opens into the body.
    HPEN pen = CreatePen(PS_SOLID, 1, kBalloonBorder);
    HGDIOBJ old = SelectObject(dc, pen);
    // One path from a base corner to the tip and on to the other base corner, as LineTo continues
    // from where the last line ended. The side between points 1 and 2 is left undrawn.
    MoveToEx(dc, points[1].x, points[1].y, nullptr);
    LineTo(dc, points[0].x, points[0].y);
    LineTo(dc, points[2].x, points[2].y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void DrawClose(HDC dc, int state, const RECT& rect)
{
    // The normal state gets no box, only the cross over whatever is already there.
    if (state == TTCS_HOT)
        RoundBox(dc, rect, {kHotFill, kHotBorder}, 3);
    else if (state == TTCS_PRESSED)
        RoundBox(dc, rect, {kPressedFill, kPressedBorder}, 3);
    Cross(dc, rect, RGB(96, 96, 96), 3);
}

// The rectangle's size, or `otherwise` when the rectangle is null, empty or inverted, so that the
// answer has two positive sides whenever the fallback does.
SIZE SizeOf(const RECT* rect, SIZE otherwise)
{
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top)
        return otherwise;
    return {rect->right - rect->left, rect->bottom - rect->top};
}

} // namespace

// Leaves `themeClass` as it was when the name is unknown.
bool ClassOf(std::u16string_view name, ThemeClass& themeClass)
{
    static const std::pair<std::u16string_view, ThemeClass> kClasses[] = {
        {u"BUTTON", ThemeClass::Button},       {u"TOOLBAR", ThemeClass::Toolbar},
        {u"TOOLTIP", ThemeClass::Tooltip},     {u"TEXTSTYLE", ThemeClass::TextStyle},
        {u"PROGRESS", ThemeClass::Progress},   {u"WINDOW", ThemeClass::Window}};
    // lstrcmpiW needs text that ends in a null, which a view does not promise: a name cut out of
    // "A;B" is followed by the semicolon. Hence the copies.
    const std::u16string wanted(name);
    for (const auto& [known, value] : kClasses) {
        const std::u16string candidate(known);
        if (lstrcmpiW(candidate.c_str(), wanted.c_str()) == 0) {
            themeClass = value;
            return true;
        }
    }
    return false;
}

// Must run before Draw, whose last branches take whatever part is left over: for Progress,
// anything but PP_BAR is painted as the filled portion.
bool HasPart(ThemeClass themeClass, int part)
{
    switch (themeClass) {
    case ThemeClass::Button: return part == BP_PUSHBUTTON;
    case ThemeClass::Toolbar: return part == TP_BUTTON;
    case ThemeClass::Tooltip: return part >= TTP_STANDARD && part <= TTP_BALLOONSTEM;
    // A range, so the numbers between the named text parts are accepted too: 2, 3 and 5 pass and
    // get the colour of body text.
    case ThemeClass::TextStyle: return part >= TEXT_MAININSTRUCTION && part <= TEXT_HYPERLINKTEXT;
    case ThemeClass::Progress: return part == PP_BAR || part == PP_CHUNK || part == PP_FILL;
    case ThemeClass::Window: return part == WP_CAPTION || part == WP_CLOSEBUTTON;
    }
    return false;
}

void Draw(ThemeClass themeClass, HDC dc, int part, int state, const RECT& rect)
{
    switch (themeClass) {
    case ThemeClass::Button:
        RoundBox(dc, rect, PushButtonLook(state), kButtonCorner);
        return;
    case ThemeClass::Toolbar:
        // A checked button looks pressed until the pointer is over it; TS_HOTCHECKED then looks
        // the same as TS_HOT.
        if (state == TS_HOT || state == TS_HOTCHECKED)
            RoundBox(dc, rect, {kHotFill, kHotBorder}, 3);
        else if (state == TS_PRESSED || state == TS_CHECKED)
            RoundBox(dc, rect, {kPressedFill, kPressedBorder}, 3);
        return; // flat: nothing at rest
    case ThemeClass::Tooltip:
        if (part == TTP_BALLOONSTEM)
            DrawStem(dc, state, rect);
        else if (part == TTP_CLOSE)
            DrawClose(dc, state, rect);
        else if (part == TTP_BALLOON || part == TTP_STANDARD)
            RoundBox(dc, rect, {kBalloonFill, kBalloonBorder}, kBalloonCorner);
        return; // the title parts have no background
    case ThemeClass::TextStyle:
        return;
    case ThemeClass::Progress:
        if (part == PP_BAR)
            RoundBox(dc, rect, {RGB(230, 230, 230), RGB(188, 188, 188)}, 3);
        else
            Fill(dc, rect, RGB(6, 176, 37));
        return;
    case ThemeClass::Window:
        if (part == WP_CAPTION) {
            Fill(dc, rect, RGB(153, 180, 209));
        } else {
            // Only CBS_HOT changes the close button; the other states share the darker red.
            RoundBox(dc, rect, {state == CBS_HOT ? RGB(224, 67, 67) : RGB(199, 80, 80), RGB(120, 40, 40)}, 3);
            Cross(dc, rect, RGB(255, 255, 255), 4);
        }
        return;
    }
}

// The close buttons and the stem have fixed sizes and ignore `rect`. The others take its size: for
// a progress bar, a null rectangle gives 100 x 18, and one of 200 x 12 gives 200 x 12. The state
// plays no part.
SIZE PartSize(ThemeClass themeClass, int part, int, const RECT* rect)
{
    if (themeClass == ThemeClass::Tooltip && part == TTP_CLOSE)
        return {13, 13};
    if (themeClass == ThemeClass::Tooltip && part == TTP_BALLOONSTEM)
        return {20, 20};
    if (themeClass == ThemeClass::Window && part == WP_CLOSEBUTTON)
        return {21, 21};
    if (themeClass == ThemeClass::Progress)
        return SizeOf(rect, part == PP_BAR ? SIZE{100, 18} : SIZE{8, 16});
    return SizeOf(rect, SIZE{75, 23});
}

// Stems, balloons, standard tips and push buttons have shapes of their own; the other parts answer
// the whole rectangle. The result may be null when GDI cannot make the region, and the caller owns
// it otherwise.
HRGN Region(ThemeClass themeClass, int part, int state, const RECT& rect)
{
    if (themeClass == ThemeClass::Tooltip && part == TTP_BALLOONSTEM) {
        const auto points = StemPoints(state, rect);
        return CreatePolygonRgn(points.data(), 3, ALTERNATE);
    }
    if (themeClass == ThemeClass::Tooltip && (part == TTP_BALLOON || part == TTP_STANDARD))
        return CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, kBalloonCorner, kBalloonCorner);
    if (themeClass == ThemeClass::Button)
        return CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, kButtonCorner, kButtonCorner);
    return CreateRectRgnIndirect(&rect);
}

COLORREF TextColour(ThemeClass themeClass, int part, int state)
{
    switch (themeClass) {
    case ThemeClass::Tooltip:
        if (part == TTP_BALLOONTITLE || part == TTP_STANDARDTITLE)
            return RGB(0, 51, 153);
        return RGB(60, 60, 60);
    case ThemeClass::TextStyle:
        // A pressed link keeps the normal link colour, as only the hot and disabled states are
        // told apart.
        if (part == TEXT_HYPERLINKTEXT)
            return state == TS_HYPERLINK_HOT ? RGB(51, 153, 255) : state == TS_HYPERLINK_DISABLED ? RGB(131, 131, 131)
                                                                                                 : RGB(0, 102, 204);
        if (part == TEXT_MAININSTRUCTION)
            return RGB(0, 51, 153);
        return RGB(0, 0, 0);
    case ThemeClass::Button:
    case ThemeClass::Toolbar:
        // One test serves both classes because PBS_DISABLED and TS_DISABLED are both 4; if either
        // number changed, the cases would have to be split.
        return state == PBS_DISABLED ? RGB(131, 131, 131) : RGB(0, 0, 0);
    default:
        return RGB(0, 0, 0);
    }
}

} // namespace ThemeParts
