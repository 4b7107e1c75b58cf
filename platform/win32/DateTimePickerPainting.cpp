// The classic look of "SysDateTimePick32": a sunken edge around the window colour (the face
// colour when disabled, with grey text), the fields in a row from the left, the selected one in
// the highlight colours while the picker has the focus; a picker without an up-down shows the
// drop-down button of its calendar at the right.
#include "platform/win32/DateTimePickerControl.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/UpDownControl.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace BuiltInControls {
namespace {

constexpr int kTextIndent = 2;
constexpr UINT kFieldFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;

} // namespace

RECT DateTimePickerTextArea(RECT client)
{
    InflateRect(&client, -kDateTimePickerEdge, -kDateTimePickerEdge);
    client.right = std::max(client.left, client.right - kDateTimePickerButtonWidth);
    client.left += kTextIndent;
    return client;
}

std::vector<RECT> LayOutDateTimeFields(HDC dc, RECT area, const std::vector<std::u16string>& texts)
{
    std::vector<RECT> places;
    LONG x = area.left;
    for (const std::u16string& text : texts) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        places.push_back({x, area.top, x + extent.cx, area.bottom});
        x += extent.cx;
    }
    return places;
}

void PaintDateTimePicker(HWND window, HDC dc, const DateTimePickerLook& look)
{
    RECT rect{};
    GetClientRect(window, &rect);
    DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &rect, GetSysColorBrush(look.enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (look.dropDownButton) {
        RECT button = rect;
        button.left = std::max(rect.left, rect.right - kDateTimePickerButtonWidth);
        DrawArrowButton(dc, button, ArrowPointing::kDown, false, look.enabled);
    }

    const RECT area = DateTimePickerTextArea(ControlPainting::ClientRect(window));
    const std::vector<RECT> places = LayOutDateTimeFields(dc, area, look.texts);
    SIZE line{};
    GetTextExtentPoint32W(dc, u"0", 1, &line);
    const LONG top = area.top + (area.bottom - area.top - line.cy) / 2;
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < places.size(); ++i) {
        RECT place = places[i];
        place.right = std::min(place.right, area.right); // what does not fit is cut at the button
        if (place.left >= place.right)
            continue;
        const bool highlighted = look.enabled && look.focused && static_cast<int>(i) == look.selected;
        if (highlighted) {
            const RECT mark{place.left, top, place.right, top + line.cy};
            FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        SetTextColor(
            dc, GetSysColor(!look.enabled ? COLOR_GRAYTEXT : (highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
        DrawTextW(dc, look.texts[i].c_str(), static_cast<int>(look.texts[i].size()), &place, kFieldFormat);
    }
}

} // namespace BuiltInControls
