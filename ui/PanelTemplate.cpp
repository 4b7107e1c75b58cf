/*
 * Lays out a panel from constant tables and turns a layout into child windows. Lookup picks the
 * template by resource id; CreateControls then walks its controls in table order, converting each
 * box to pixels before making the window. The tables have static storage, so the pointers handed
 * out stay valid while the module is loaded.
 */
#include "ui/PanelTemplate.h"

#include "platform/win32/Window.h"

namespace KymoRecurra {

namespace {

constexpr DWORD kStatic = WS_VISIBLE | SS_LEFT;
constexpr DWORD kHiddenStatic = SS_LEFT;
constexpr DWORD kProgress = WS_VISIBLE;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kHiddenButton = WS_TABSTOP | BS_PUSHBUTTON;

// The standard status panel.
constexpr PanelControl kSchedMiniwinControls[] = {
    {1135, WC_STATICW, kStatic, {6, 6, 36, 12}, u"Schedule:"},
    {1134, WC_STATICW, kStatic, {46, 6, 196, 12}, u""},
    {1144, WC_STATICW, kHiddenStatic, {250, 6, 82, 19}, u""},
    {1114, PROGRESS_CLASSW, kProgress, {6, 24, 162, 12}, u""},
    {1116, PROGRESS_CLASSW, kProgress, {170, 24, 162, 12}, u""},
    {1136, WC_STATICW, kStatic, {6, 36, 30, 12}, u"Status:"},
    {1123, WC_STATICW, kStatic, {38, 36, 180, 12}, u""},
    {1122, WC_STATICW, kStatic, {38, 48, 180, 12}, u""},
    {1164, WC_BUTTONW, kButton, {6, 49, 20, 14}, u""},
    {1115, WC_BUTTONW, kButton, {281, 49, 50, 14}, u"S&ettings..."},
    {1096, WC_BUTTONW, kHiddenButton, {250, 6, 17, 14}, u""},
};

// Each entry's span refers to its control array without copying it, so the array must outlive the
// entry.
const PanelTemplate kTemplates[] = {
    {112, u"Recurra Panel", {0, 0, 338, 69}, kSchedMiniwinControls},
};

} // namespace

RECT PanelTemplate::Pixels(HWND panel, const DialogUnitBox& box)
{
    // The size becomes a far corner before scaling: box {250, 6, 17, 14} gives (250, 6, 267, 20),
    // which at base units of 8 by 16 pixels maps to (500, 12, 534, 40).
    RECT rect{box.x, box.y, box.x + box.width, box.y + box.height};
    MapDialogRect(panel, &rect);
    return rect;
}

const PanelControl* PanelTemplate::Find(int id) const noexcept
{
    for (const PanelControl& control : mControls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

RECT PanelTemplate::PixelRect(HWND panel, int id) const
{
    const PanelControl* control = Find(id);
    if (control == nullptr)
        return {};
    return Pixels(panel, control->box);
}

bool PanelTemplate::CreateControls(HWND panel, HINSTANCE module) const
{
    for (const PanelControl& control : mControls) {
        // The box is looked up again by id and the first match wins, so ids must be unique within
        // a template.
        const RECT rect = PixelRect(panel, control.id);
        HWND child = CreateWindowExW(0, control.className, control.text, WS_CHILD | control.style, rect.left, rect.top,
                                     rect.right - rect.left, rect.bottom - rect.top, panel,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), module, nullptr);
        // Controls made before the failure stay children of the panel and go when it is destroyed.
        if (child == nullptr)
            return false;
    }
    return true;
}

const PanelTemplate* PanelTemplate::Lookup(UINT resourceId) noexcept
{
    for (const PanelTemplate& panel : kTemplates) {
        if (panel.mResourceId == resourceId)
            return &panel;
    }
    return nullptr;
}

} // namespace KymoRecurra
