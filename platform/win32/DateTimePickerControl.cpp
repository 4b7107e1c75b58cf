// "SysDateTimePick32": a time shown in a format of fields; the selected field (shown
// highlighted while the picker has the focus) is stepped by the up and down keys or the
// picker's up-down, sent to its ends by Home and End, and typed into. The time, the format and
// the selection are kept beside the window table, one record per picker, made at WM_NCCREATE
// (replacing any left by a window of the same handle) and dropped at WM_NCDESTROY.
#include "platform/win32/DateTimePickerControl.h"

#include "platform/win32/ControlPainting.h"
#include "platform/win32/DateTimePicker.h"
#include "platform/win32/DateTimePickerFields.h"
#include "platform/win32/DialogCodes.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Locale.h"
#include "platform/win32/PerWindowValues.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/UpDownControl.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowInternals.h"

#include <algorithm>
#include <cstdlib>

namespace BuiltInControls {
namespace {

using DateTimePickerFields::Field;

// What one picker remembers. Handlers work on a copy: Load fills it and Save writes it back, so a
// change that is not saved is lost. selected is an index into fields, and typed belongs to the
// selected field, so whatever moves the selection or replaces the fields must also clear typed.
struct Picker {
    SYSTEMTIME time{};
    std::u16string format; // as given by DTM_SETFORMATW; empty for the style's own
    std::vector<Field> fields;
    int selected = -1;     // an editable field, or -1
    std::u16string typed;  // digits typed into the selected field so far
    HWND upDown = nullptr; // DTS_UPDOWN's
};

// Never torn down: windows may go in static destructors.
PerWindowValues<Picker>& Table()
{
    static auto* table = new PerWindowValues<Picker>;
    return *table;
}

// False when the window has no record, as before WM_NCCREATE succeeds or after WM_NCDESTROY.
bool Load(HWND window, Picker& picker)
{
    return Table().Find(window, picker);
}

void Save(HWND window, const Picker& picker)
{
    Table().Store(window, picker);
}

void Drop(HWND window)
{
    Table().Forget(window);
}

DWORD Style(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

std::u16string LocaleText(LCTYPE type, const char16_t* fallback)
{
    WCHAR text[128] = {};
    // Zero is the call's failure answer; the fallback keeps the picker usable without the locale's
    // text.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 128) == 0)
        return fallback;
    return text;
}

DateTimePickerFields::Designators Designators()
{
    return {LocaleText(LOCALE_S1159, u"AM"), LocaleText(LOCALE_S2359, u"PM")};
}

// The format of the style, from the user's locale.
std::u16string StyleFormat(DWORD style)
{
    // The format styles share bits, so whole masks are compared: DTS_SHORTDATECENTURYFORMAT
    // (0x000C) holds the 0x0008 of DTS_TIMEFORMAT (0x0009) and all of DTS_LONGDATEFORMAT (0x0004).
    // The century style must therefore be tested before the long date, which would otherwise catch
    // it.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return LocaleText(LOCALE_STIMEFORMAT, u"h:mm:ss tt");
    if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT) {
        std::u16string format = LocaleText(LOCALE_SSHORTDATE, u"M/d/yyyy");
        // Widens a two-digit year: "M/d/yy" becomes "M/d/yyyy". A format that already has "yyyy"
        // stays as it is.
        if (format.find(u"yyyy") == std::u16string::npos) {
            if (const std::size_t years = format.find(u"yy"); years != std::u16string::npos)
                format.replace(years, 2, u"yyyy");
        }
        return format;
    }
    if (style & DTS_LONGDATEFORMAT)
        return LocaleText(LOCALE_SLONGDATE, u"dddd, MMMM d, yyyy");
    return LocaleText(LOCALE_SSHORTDATE, u"M/d/yyyy");
}

// Gives one text per field in the same order, so that an index into the texts, or into the places
// laid out from them, is also an index into picker.fields.
std::vector<std::u16string> FieldTexts(const Picker& picker)
{
    const DateTimePickerFields::Designators designators = Designators();
    std::vector<std::u16string> texts;
    for (const Field& field : picker.fields)
        texts.push_back(DateTimePickerFields::FieldText(field, picker.time, designators));
    return texts;
}

// The window's text is what it shows, for WM_GETTEXT.
void Show(HWND window, const Picker& picker)
{
    std::u16string text;
    for (const std::u16string& piece : FieldTexts(picker))
        text += piece;
    // Stored directly, because the picker's own procedure refuses WM_SETTEXT.
    WindowInternals::StoreText(window, text.c_str());
    InvalidateRect(window, nullptr, TRUE);
}

int FirstEditable(const Picker& picker)
{
    for (std::size_t i = 0; i < picker.fields.size(); ++i) {
        if (DateTimePickerFields::Editable(picker.fields[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// The editable field `direction` places from the selected one; the selection stays at the ends.
int NextEditable(const Picker& picker, int direction)
{
    // Passes over fields that cannot be edited: if only 0, 2 and 4 can, going right from 0 gives
    // 2, and going right from 4 gives 4 again. With nothing selected (-1), going right starts at
    // field 0, while going left finds nothing and leaves -1.
    for (int i = picker.selected + direction; i >= 0 && i < static_cast<int>(picker.fields.size()); i += direction) {
        if (DateTimePickerFields::Editable(picker.fields[static_cast<std::size_t>(i)]))
            return i;
    }
    return picker.selected;
}

void SetFormat(Picker& picker, DWORD style, LPCWSTR format)
{
    picker.format = format != nullptr ? format : u"";
    // Null and empty differ here: null takes the style's format, while an empty string is parsed
    // as it stands.
    picker.fields = DateTimePickerFields::Parse(format != nullptr ? picker.format : StyleFormat(style));
    picker.typed.clear();
    // The selection is kept by index, not by kind of field: index 2 stays selected if the new
    // format has an editable field there, whatever it shows. Otherwise the first editable field is
    // taken, or -1 when there is none.
    const bool stillEditable = picker.selected >= 0 && picker.selected < static_cast<int>(picker.fields.size()) &&
                               DateTimePickerFields::Editable(picker.fields[static_cast<std::size_t>(picker.selected)]);
    if (!stillEditable)
        picker.selected = FirstEditable(picker);
}

// Changes only the caller's copy, which the caller must save. Selecting the same field again keeps
// the digits typed so far.
void Select(HWND window, Picker& picker, int field)
{
    if (field == picker.selected)
        return;
    picker.selected = field;
    picker.typed.clear();
    InvalidateRect(window, nullptr, TRUE);
}

// wDayOfWeek is left out, since it follows from the date.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

// Keeps what the user changed and tells the parent, which may then read it back.
void Change(HWND window, Picker& picker, const SYSTEMTIME& time)
{
    // Compared before the old time is overwritten on the next line.
    const bool changed = !SameTime(picker.time, time);
    picker.time = time;
    // Saved even when the time is the same, because callers rely on this call to store a moved
    // selection or changed typed digits as well. It also has to precede the notification, so that
    // a parent asking with DTM_GETSYSTEMTIME from its handler gets the new time.
    Save(window, picker);
    if (!changed)
        return;
    Show(window, picker);
    HWND parent = GetParent(window);
    if (parent == nullptr)
        return;
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = window;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = static_cast<DWORD>(GDT_VALID);
    change.st = time;
    // The parent's handler may send messages that change the stored record, which leaves this copy
    // out of date. Callers therefore do not save it again after Change.
    SendMessageW(parent, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

const Field* SelectedField(const Picker& picker)
{
    if (picker.selected < 0 || picker.selected >= static_cast<int>(picker.fields.size()))
        return nullptr;
    return &picker.fields[static_cast<std::size_t>(picker.selected)];
}

void StepSelected(HWND window, Picker& picker, int delta)
{
    // With nothing selected, the first step both selects a field and moves it.
    if (picker.selected < 0)
        picker.selected = FirstEditable(picker);
    picker.typed.clear();
    // Change does the saving on this branch; without an editable field the cleared digits still
    // have to be stored.
    if (const Field* field = SelectedField(picker))
        Change(window, picker, DateTimePickerFields::Step(*field, picker.time, delta));
    else
        Save(window, picker);
}

// Answers whether the key was used; the procedure passes the others on to the default handling.
bool KeyDown(HWND window, WPARAM key)
{
    Picker picker;
    if (!Load(window, picker))
        return false;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        // At either end NextEditable gives back the current field, so Select does nothing and the
        // typed digits survive.
        Select(window, picker, NextEditable(picker, key == VK_RIGHT ? 1 : -1));
        Save(window, picker);
        return true;
    case VK_UP:
    case VK_DOWN:
        StepSelected(window, picker, key == VK_UP ? 1 : -1);
        return true;
    case VK_HOME:
    case VK_END:
        picker.typed.clear();
        if (const Field* field = SelectedField(picker))
            Change(window, picker, DateTimePickerFields::ToEnd(*field, picker.time, key == VK_END));
        return true;
    default:
        return false;
    }
}

void Char(HWND window, char16_t character)
{
    Picker picker;
    if (!Load(window, picker))
        return;
    const Field* field = SelectedField(picker);
    DateTimePickerFields::Typed typed;
    if (field == nullptr ||
        !DateTimePickerFields::Type(*field, picker.time, picker.typed, character, Designators(), typed)) {
        // A character the field does not take ends the entry in progress, so the next digit starts
        // afresh.
        picker.typed.clear();
        Save(window, picker);
        return;
    }
    // A field that can take no more hands over to the next editable one, so a whole date can be
    // typed without arrow keys. On the last one the selection stays, and only the typed digits are
    // cleared.
    if (typed.complete) {
        picker.selected = NextEditable(picker, 1);
        picker.typed.clear();
        InvalidateRect(window, nullptr, TRUE);
    }
    // Each accepted character takes effect at once, not only when the field is complete; this also
    // saves the selection moved above.
    Change(window, picker, typed.time);
}

RECT Client(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// The editable field nearest to x (client coordinates).
int FieldAt(HWND window, const Picker& picker, int x)
{
    HDC dc = GetDC(window);
    // Has to come before the layout, as the width of each field depends on the font.
    ControlPainting::SelectControlFont(window, dc, kDateTimePickerFontSlot);
    const std::vector<RECT> places =
        LayOutDateTimeFields(dc, DateTimePickerTextArea(Client(window)), FieldTexts(picker));
    ReleaseDC(window, dc);
    int nearest = -1;
    int distance = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!DateTimePickerFields::Editable(picker.fields[i]))
            continue;
        // Zero inside the field, else the distance in pixels. For a field from 10 to 20, x = 7 is
        // 3 away and x = 20 is 1 away, because the right edge lies outside the rectangle.
        const int away = x < places[i].left ? places[i].left - x : (x >= places[i].right ? x - places[i].right + 1 : 0);
        // The strict comparison gives a tie to the earlier field.
        if (nearest < 0 || away < distance) {
            nearest = static_cast<int>(i);
            distance = away;
        }
    }
    return nearest;
}

void MouseDown(HWND window, LPARAM lParam)
{
    // Taking the focus runs WM_SETFOCUS before returning, and that may save a first selection. The
    // record is loaded afterwards, so that the save below does not undo it.
    SetFocus(window);
    Picker picker;
    if (!Load(window, picker))
        return;
    const int field = FieldAt(window, picker, GET_X_LPARAM(lParam));
    if (field >= 0)
        Select(window, picker, field);
    Save(window, picker);
}

void PlaceUpDown(HWND window, HWND upDown)
{
    const RECT client = Client(window);
    // The width shrinks with a narrow picker and stops at 0 when the client area is no wider than
    // its two edges.
    const int width = std::max(0, std::min<int>(kDateTimePickerButtonWidth, client.right - 2 * kDateTimePickerEdge));
    const int height = std::max(0, static_cast<int>(client.bottom) - 2 * kDateTimePickerEdge);
    SetWindowPos(upDown, nullptr, client.right - kDateTimePickerEdge - width, kDateTimePickerEdge, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Create(HWND window)
{
    Picker picker;
    GetLocalTime(&picker.time);
    picker.time.wMilliseconds = 0;
    // The weekday is set along with the date, for formats that show it.
    picker.time = DateTimePickerFields::WithDayOfWeek(picker.time);
    const DWORD style = Style(window);
    // The fresh record has no selection, so this also picks the first editable field.
    SetFormat(picker, style, nullptr);
    Save(window, picker);
    Show(window, picker);
}

// Its result answers WM_CREATE: 0 lets the creation go on, -1 makes it fail and the window is
// destroyed.
LRESULT CreateUpDown(HWND window)
{
    if (!(Style(window) & DTS_UPDOWN))
        return 0;
    Picker picker;
    if (!Load(window, picker))
        return -1;
    // A picker created disabled gets a disabled up-down; later changes come through WM_ENABLE.
    const DWORD enabled = (Style(window) & WS_DISABLED) ? WS_DISABLED : 0;
    picker.upDown = CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE | enabled, 0, 0, 0, 0, window, nullptr,
                                    nullptr, nullptr);
    if (picker.upDown == nullptr)
        return -1;
    // Up counts up; every step is refused after it changed the field, so the ends never bind.
    SendMessageW(picker.upDown, UDM_SETRANGE32, 0, 1);
    PlaceUpDown(window, picker.upDown);
    // UpDownStep compares the sender with this saved handle, so steps count only from here on.
    Save(window, picker);
    return 0;
}

LRESULT SetTime(HWND window, WPARAM flag, LPARAM lParam)
{
    const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
    Picker picker;
    // The null test must stand before IsValid, which reads through the pointer. Any refusal leaves
    // the shown time untouched.
    if (static_cast<LRESULT>(flag) != GDT_VALID || time == nullptr || !DateTimePickerFields::IsValid(*time) ||
        !Load(window, picker))
        return FALSE;
    picker.time = DateTimePickerFields::WithDayOfWeek(*time);
    // Digits typed before belong to the old time and must not run on into the new one.
    picker.typed.clear();
    Save(window, picker);
    Show(window, picker);
    return TRUE;
}

LRESULT GetTime(HWND window, LPARAM lParam)
{
    auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
    Picker picker;
    if (time == nullptr || !Load(window, picker))
        return GDT_ERROR;
    *time = picker.time;
    return GDT_VALID;
}

// The up-down's steps move the selected field; the up-down itself never moves.
LRESULT UpDownStep(HWND window, LPARAM lParam)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    Picker picker;
    // Notifications from any other window, or with another code, are answered 0 and change
    // nothing.
    if (!Load(window, picker) || change->hdr.hwndFrom != picker.upDown || change->hdr.code != UDN_DELTAPOS)
        return 0;
    if (GetFocus() != window) {
        SetFocus(window);
        // WM_SETFOCUS may have saved a first selection, so the copy loaded above can be out of
        // date.
        Load(window, picker);
    }
    // Only the sign of iDelta counts: a delta of 5 still moves the field by one.
    StepSelected(window, picker, change->iDelta > 0 ? 1 : -1);
    // TRUE refuses the up-down's own move, so its position never reaches an end of the range and
    // the arrows keep reporting.
    return TRUE;
}

void Draw(HWND window, HDC dc)
{
    Picker picker;
    // Without a record the picker stays as constructed, with no fields and no selection, and is
    // painted without text.
    Load(window, picker);
    DateTimePickerLook look;
    look.texts = FieldTexts(picker);
    look.selected = picker.selected;
    look.focused = GetFocus() == window;
    look.enabled = IsWindowEnabled(window) != FALSE;
    // The button is drawn on pickers that have no up-down to fill that place.
    look.dropDownButton = !(Style(window) & DTS_UPDOWN);
    ControlPainting::SelectControlFont(window, dc, kDateTimePickerFontSlot);
    PaintDateTimePicker(window, dc, look);
}

} // namespace

LRESULT CALLBACK DateTimePickerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        // The default handling goes first, so that a refused window leaves no record behind.
        const LRESULT created = DefWindowProcW(window, message, wParam, lParam);
        if (created)
            Create(window);
        return created;
    }
    case WM_CREATE:
        return CreateUpDown(window);
    case WM_NCDESTROY:
        Drop(window);
        break;
    case DTM_GETSYSTEMTIME:
        return GetTime(window, lParam);
    case DTM_SETSYSTEMTIME:
        return SetTime(window, wParam, lParam);
    case DTM_SETFORMATW: {
        Picker picker;
        if (!Load(window, picker))
            return FALSE;
        // A null lParam brings back the format of the style.
        SetFormat(picker, Style(window), reinterpret_cast<LPCWSTR>(lParam));
        Save(window, picker);
        Show(window, picker);
        return TRUE;
    }
    case WM_SETTEXT:
        return FALSE; // the text is the time's
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS; // the arrows and the characters typed
    case WM_KEYDOWN:
        if (KeyDown(window, wParam))
            return 0;
        break;
    case WM_CHAR:
        Char(window, static_cast<char16_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(window, lParam);
        return 0;
    case WM_SETFOCUS: {
        Picker picker;
        // Gives the keys a field to act on; a selection from an earlier focus is kept.
        if (Load(window, picker) && picker.selected < 0) {
            picker.selected = FirstEditable(picker);
            Save(window, picker);
        }
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_KILLFOCUS: {
        Picker picker;
        if (Load(window, picker)) {
            // Ends an unfinished entry. The time itself needs nothing here, as each accepted
            // character has already changed it.
            picker.typed.clear();
            Save(window, picker);
        }
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_NOTIFY:
        if (lParam != 0)
            return UpDownStep(window, lParam);
        return 0;
    case WM_VSCROLL:
        return 0; // the up-down's own report; its step is already done
    case WM_ENABLE: {
        Picker picker;
        // The up-down is a window of its own and has to be enabled and disabled along with the
        // picker.
        if (Load(window, picker) && picker.upDown != nullptr)
            EnableWindow(picker.upDown, static_cast<BOOL>(wParam));
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        Picker picker;
        // Only a change of size moves the up-down. While the picker is still being created there
        // is none yet, which the null test covers.
        if (position != nullptr && !(position->flags & SWP_NOSIZE) && Load(window, picker) && picker.upDown != nullptr)
            PlaceUpDown(window, picker.upDown);
        break;
    }
    case WM_ERASEBKGND:
    case WM_PAINT:
        return ControlPainting::PaintCycle(window, message, Draw);
    default:
        break;
    }
    // Messages that left the switch by break end here too, so the default handling still sees
    // resizing, destruction and unused keys.
    return ControlPainting::DefControlProc(window, message, wParam, lParam, kDateTimePickerFontSlot);
}

} // namespace BuiltInControls
