// "msctls_updown32": a position in a range, stepped by the arrows (the mouse, held down it
// repeats), the up and down keys, and written into the buddy's text. The range, position,
// buddy and pressed arrow are the window's extra values.
#include "platform/win32/UpDownControl.h"

#include "platform/win32/ControlPainting.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Locale.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <string>

namespace BuiltInControls {
namespace {

// Byte offsets of pointer-wide slots. kUpDownExtra reserves exactly these five, so a new slot must
// enlarge it too.
constexpr int kMinimum = 0;
constexpr int kMaximum = sizeof(LONG_PTR);
constexpr int kPosition = 2 * sizeof(LONG_PTR);
constexpr int kBuddy = 3 * sizeof(LONG_PTR);
constexpr int kPressed = 4 * sizeof(LONG_PTR);
// Beside the pressed arrow in kPressed: the pointer is over it, so it shows pushed and repeats.
constexpr LONG_PTR kPointerOver = 0x10;

constexpr UINT_PTR kRepeatTimer = 1;
// MouseDown arms the timer with the long delay, and each tick in Repeat arms it again with the
// short one.
constexpr UINT kFirstRepeatMs = 500;
constexpr UINT kRepeatMs = 100;
// A buddy's text longer than this is no position.
constexpr int kMaxBuddyText = 32;

// For the slots that hold an int; the buddy's handle can be wider and goes through Buddy instead.
int Read(HWND window, int slot)
{
    return static_cast<int>(GetWindowLongPtrW(window, slot));
}

DWORD Style(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

HWND Buddy(HWND window)
{
    return reinterpret_cast<HWND>(GetWindowLongPtrW(window, kBuddy));
}

// Takes a wide value so that one step past the int limits, or a ten-digit number from the buddy,
// can be clamped without overflow. The bounds are sorted first because the range may run
// backwards: with the initial 100 to 0, a value of 150 becomes 100.
int Clamp(HWND window, long long value)
{
    const int minimum = Read(window, kMinimum);
    const int maximum = Read(window, kMaximum);
    return static_cast<int>(std::clamp<long long>(value, std::min(minimum, maximum), std::max(minimum, maximum)));
}

std::u16string ThousandsSeparator()
{
    WCHAR separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8) == 0)
        return u",";
    return separator;
}

std::u16string PositionText(int value, bool grouped)
{
    // Widened before the sign is dropped, as the lowest int has no positive counterpart.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    const std::u16string separator = grouped ? ThousandsSeparator() : u"";
    std::u16string text = value < 0 ? u"-" : u"";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits is left: in 1234567 before the 2
        // (six left) and the 5 (three left). The test on i keeps one from leading 123.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += static_cast<char16_t>(digits[i]);
    }
    return text;
}

// Digits with an optional sign, spaces around them and the thousands separator between them.
bool ParsePosition(const std::u16string& text, long long& value)
{
    const std::u16string separator = ThousandsSeparator();
    std::size_t i = text.find_first_not_of(u' ');
    // For a text of spaces alone, npos + 1 wraps to 0; the check on i then refuses the text.
    const std::size_t end = text.find_last_not_of(u' ') + 1;
    if (i == std::u16string::npos)
        return false;
    const bool negative = text[i] == u'-';
    if (negative || text[i] == u'+')
        ++i;
    value = 0;
    int digits = 0;
    while (i < end) {
        if (text[i] >= u'0' && text[i] <= u'9') {
            value = value * 10 + (text[i] - u'0');
            // Ten digits are enough for any int and far from overflowing the wide value. Leading
            // zeros count towards the limit.
            if (++digits > 10)
                return false;
            ++i;
        } else if (digits > 0 && !separator.empty() && text.compare(i, separator.size(), separator) == 0) {
            // Separators are skipped wherever they follow a digit, without checking the groups, so
            // with a comma "1,2,34" reads as 1234.
            i += separator.size();
        } else {
            return false;
        }
    }
    if (negative)
        value = -value;
    // A sign alone is no number.
    return digits > 0;
}

// The position the buddy's text names, when it is a number inside the range.
bool ReadBuddy(HWND window, int& position)
{
    // On failure `position` keeps what the caller put there, which Step relies on to fall back to
    // the stored position.
    HWND buddy = Buddy(window);
    if (buddy == nullptr || !(Style(window) & UDS_SETBUDDYINT))
        return false;
    WCHAR text[kMaxBuddyText + 2] = {};
    // Checked before reading, because a text cut off at the buffer's end could still parse, as a
    // different number.
    if (GetWindowTextLengthW(buddy) > kMaxBuddyText)
        return false;
    GetWindowTextW(buddy, text, kMaxBuddyText + 1);
    long long value = 0;
    // A number outside the range is refused rather than clamped: with 0 to 100, "150" is no
    // position. This also guarantees that the cast below loses nothing.
    if (!ParsePosition(text, value) || Clamp(window, value) != value)
        return false;
    position = static_cast<int>(value);
    return true;
}

void WriteBuddy(HWND window, int position)
{
    const DWORD style = Style(window);
    if (HWND buddy = Buddy(window); buddy != nullptr && (style & UDS_SETBUDDYINT))
        SetWindowTextW(buddy, PositionText(position, !(style & UDS_NOTHOUSANDS)).c_str());
}

// UDM_GETPOS: the buddy's text first, as the user may have typed another number there. Answers
// whether the position could not be read (no buddy, or a text that is no position).
bool Refresh(HWND window)
{
    if (Buddy(window) == nullptr)
        return true;
    if (!(Style(window) & UDS_SETBUDDYINT))
        return false;
    int position = 0;
    if (!ReadBuddy(window, position))
        return true;
    // Stored directly rather than through SetPosition, so that the text the user typed is not
    // rewritten.
    SetWindowLongPtrW(window, kPosition, position);
    return false;
}

// Answers the previous position.
int SetPosition(HWND window, long long position)
{
    const int clamped = Clamp(window, position);
    const auto previous = static_cast<int>(SetWindowLongPtrW(window, kPosition, clamped));
    // Written even when the position stays the same, which replaces a text that was no position.
    WriteBuddy(window, clamped);
    return previous;
}

void SetRange(HWND window, int minimum, int maximum)
{
    SetWindowLongPtrW(window, kMinimum, minimum);
    SetWindowLongPtrW(window, kMaximum, maximum);
    // Clamp reads the bounds back from their slots, so both must be stored before this. The
    // buddy's text is not updated here.
    SetWindowLongPtrW(window, kPosition, Clamp(window, Read(window, kPosition)));
}

// The window's rectangle in its parent's client coordinates, the ones SetWindowPos expects for a
// child window; without a parent they stay screen coordinates.
RECT Bounds(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    HWND parent = GetParent(window);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    if (parent != nullptr) {
        ScreenToClient(parent, &corners[0]);
        ScreenToClient(parent, &corners[1]);
    }
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// UDS_ALIGNRIGHT and UDS_ALIGNLEFT: the control takes the buddy's height at its side, and the
// buddy gives up the control's width.
void AlignToBuddy(HWND window, HWND buddy)
{
    const DWORD style = Style(window);
    // With different parents the two rectangles would be in different coordinates and could not be
    // combined.
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || GetParent(buddy) != GetParent(window))
        return;
    const RECT own = Bounds(window);
    const RECT other = Bounds(buddy);
    const int width = own.right - own.left;
    const int height = other.bottom - other.top;
    // The width left for the buddy: 84 for a buddy of 100 and a control of 16. A buddy narrower
    // than the control shrinks to 0, not below.
    const int left = std::max(0, static_cast<int>(other.right - other.left) - width);
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // The right side wins when both styles are set.
    if (style & UDS_ALIGNRIGHT) {
        SetWindowPos(buddy, nullptr, other.left, other.top, left, height, flags);
        SetWindowPos(window, nullptr, other.left + left, other.top, width, height, flags);
    } else {
        SetWindowPos(buddy, nullptr, other.left + width, other.top, left, height, flags);
        SetWindowPos(window, nullptr, other.left, other.top, width, height, flags);
    }
}

HWND SetBuddy(HWND window, HWND buddy)
{
    HWND previous = Buddy(window);
    if (buddy == previous && buddy != nullptr && IsWindow(buddy))
        return previous; // aligned once: the buddy gives up its room only once
    // Ends the key routing before the slot is overwritten. The old buddy stays as narrow as the
    // alignment made it.
    if (previous != nullptr)
        UpDownBuddy::Detach(window, previous);
    // A handle that is no window counts as none, so the slot is cleared instead.
    if (buddy != nullptr && !IsWindow(buddy))
        buddy = nullptr;
    SetWindowLongPtrW(window, kBuddy, reinterpret_cast<LONG_PTR>(buddy));
    if (buddy != nullptr) {
        UpDownBuddy::Attach(window, buddy);
        AlignToBuddy(window, buddy);
    }
    return previous;
}

void NotifyScroll(HWND window, WORD code)
{
    if (HWND parent = GetParent(window)) {
        const UINT message = (Style(window) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // Only the low 16 bits of the position fit: 70000 arrives as 4464, and the parent needs
        // UDM_GETPOS32 for the whole value.
        SendMessageW(parent, message, MAKEWPARAM(code, static_cast<WORD>(Read(window, kPosition))),
                     reinterpret_cast<LPARAM>(window));
    }
}

// One step the user asked for: +1 towards the maximum (the up arrow), -1 towards the minimum.
void Step(HWND window, int direction)
{
    int position = Clamp(window, Read(window, kPosition));
    // A valid number in the buddy takes precedence, so the step goes on from what the user typed
    // there.
    ReadBuddy(window, position);
    SetWindowLongPtrW(window, kPosition, position);
    const int minimum = Read(window, kMinimum);
    const int maximum = Read(window, kMaximum);
    // With the initial range of 100 to 0 the maximum is the smaller number, so the up arrow gives
    // -1.
    const int delta = maximum >= minimum ? direction : -direction;

    NMUPDOWN change{};
    change.hdr.hwndFrom = window;
    change.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = position;
    change.iDelta = delta;
    HWND parent = GetParent(window);
    if (parent != nullptr && SendMessageW(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) != 0)
        return;
    // The parent may have destroyed the control while it handled the notification.
    if (!IsWindow(window))
        return;

    const int low = std::min(minimum, maximum);
    const int high = std::max(minimum, maximum);
    const bool wraps = (Style(window) & UDS_WRAP) != 0;
    // Widened so that a step beyond the largest or smallest int does not overflow before the range
    // is applied.
    long long next = static_cast<long long>(position) + delta;
    // In a range of 0 to 10, a step up from 10 gives 11, which becomes 0 with UDS_WRAP and 10
    // without it.
    if (next > high)
        next = wraps ? low : high;
    else if (next < low)
        next = wraps ? high : low;
    // At an end without wrapping nothing changes and the buddy is not rewritten, but the parent
    // still gets its scroll message.
    if (next != position)
        SetPosition(window, next);
    NotifyScroll(window, SB_THUMBPOSITION);
}

int Direction(UpDownArrow arrow)
{
    return arrow == UpDownArrow::kUp ? 1 : -1;
}

RECT ClientArea(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

UpDownArrow ArrowAt(HWND window, LPARAM lParam)
{
    const RECT client = ClientArea(window);
    // The coordinates are signed: under capture the pointer can be left of or above the control,
    // which must give kNone.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool horizontal = (Style(window) & UDS_HORZ) != 0;
    for (UpDownArrow arrow : {UpDownArrow::kUp, UpDownArrow::kDown}) {
        // PtInRect leaves out the right and bottom edges, so a point on the dividing line belongs
        // to one half only.
        const RECT half = UpDownArrowRect(client, arrow, horizontal);
        if (PtInRect(&half, point))
            return arrow;
    }
    return UpDownArrow::kNone;
}

UpDownArrow Pressed(HWND window)
{
    // The arrows' values 1 and 2 stay clear of the flag 0x10, so one slot holds both: 0x11 is the
    // up arrow with the pointer over it.
    return static_cast<UpDownArrow>(GetWindowLongPtrW(window, kPressed) & ~kPointerOver);
}

bool PointerOverPressed(HWND window)
{
    return (GetWindowLongPtrW(window, kPressed) & kPointerOver) != 0;
}

void SetPressed(HWND window, UpDownArrow arrow, bool over)
{
    const LONG_PTR value = static_cast<LONG_PTR>(arrow) | (over ? kPointerOver : 0);
    // Repaints only on a change, as each mouse move under capture comes through here.
    if (SetWindowLongPtrW(window, kPressed, value) != value)
        InvalidateRect(window, nullptr, TRUE);
}

void MouseDown(HWND window, LPARAM lParam)
{
    const UpDownArrow arrow = ArrowAt(window, lParam);
    if (arrow == UpDownArrow::kNone)
        return;
    // Capture brings the button's release here even when it happens outside the control.
    SetCapture(window);
    SetPressed(window, arrow, true);
    Step(window, Direction(arrow));
    // Step runs the parent's code, which may destroy the control or take the capture away;
    // repeating then must not start.
    if (IsWindow(window) && GetCapture() == window)
        SetTimer(window, kRepeatTimer, kFirstRepeatMs, nullptr);
}

void Repeat(HWND window)
{
    // Ends the repeat when a tick finds the capture gone or no arrow pressed.
    if (GetCapture() != window || Pressed(window) == UpDownArrow::kNone) {
        KillTimer(window, kRepeatTimer);
        return;
    }
    // The same timer id replaces the running interval. It is armed before Step, after which the
    // window may no longer exist.
    SetTimer(window, kRepeatTimer, kRepeatMs, nullptr);
    // With the pointer off the arrow the ticks go on without stepping, so the repeat resumes when
    // it comes back.
    if (PointerOverPressed(window))
        Step(window, Direction(Pressed(window)));
}

void Draw(HWND window, HDC dc)
{
    const UpDownArrow shown = PointerOverPressed(window) ? Pressed(window) : UpDownArrow::kNone;
    PaintUpDown(window, dc, shown, IsWindowEnabled(window) != FALSE);
}

} // namespace

// Painting and hit testing need the same split, so both should take it from here. An odd size
// gives the extra pixel to the lower or right half: a height of 21 splits into 10 and 11.
RECT UpDownArrowRect(RECT client, UpDownArrow arrow, bool horizontal)
{
    RECT half = client;
    if (horizontal) {
        const LONG middle = client.left + (client.right - client.left) / 2;
        (arrow == UpDownArrow::kUp ? half.left : half.right) = middle;
    } else {
        const LONG middle = client.top + (client.bottom - client.top) / 2;
        (arrow == UpDownArrow::kUp ? half.bottom : half.top) = middle;
    }
    return half;
}

LRESULT CALLBACK UpDownProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // Leaves by break so that DefWindowProcW answers; returning 0 from this message would
        // refuse the creation.
        SetWindowLongPtrW(window, kMinimum, 100);
        SetWindowLongPtrW(window, kMaximum, 0);
        break;
    case WM_CREATE:
        if (Style(window) & UDS_AUTOBUDDY) {
            if (HWND before = GetWindow(window, GW_HWNDPREV)) {
                SetBuddy(window, before);
                // The text is filled in here because SetBuddy leaves it alone; a buddy set by
                // UDM_SETBUDDY keeps its text until the position is next written.
                WriteBuddy(window, Read(window, kPosition));
            }
        }
        return 0;
    case WM_DESTROY:
        KillTimer(window, kRepeatTimer);
        // Detaches the buddy, so that its arrow keys are no longer sent to a window that is going
        // away.
        SetBuddy(window, nullptr);
        return 0;
    case UDM_SETRANGE:
        // The casts to short restore the sign: a word of 0xFF9C is -100.
        SetRange(window, static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))));
        return 0;
    case UDM_SETRANGE32:
        SetRange(window, static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case UDM_GETRANGE:
        // Bounds beyond 16 bits are cut here; UDM_GETRANGE32 gives them whole.
        return MAKELRESULT(static_cast<WORD>(Read(window, kMaximum)), static_cast<WORD>(Read(window, kMinimum)));
    case UDM_GETRANGE32:
        if (auto* minimum = reinterpret_cast<int*>(wParam))
            *minimum = Read(window, kMinimum);
        if (auto* maximum = reinterpret_cast<int*>(lParam))
            *maximum = Read(window, kMaximum);
        return 0;
    case UDM_SETPOS:
        // The cast to WORD keeps a negative previous position out of the high word: -5 is answered
        // as 0xFFFB.
        return static_cast<WORD>(SetPosition(window, static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)))));
    case UDM_SETPOS32:
        return SetPosition(window, static_cast<int>(lParam));
    case UDM_GETPOS: {
        // Must come before the position is read, as it may store a number typed into the buddy.
        const bool failed = Refresh(window);
        return MAKELRESULT(static_cast<WORD>(Read(window, kPosition)), failed ? 1 : 0);
    }
    case UDM_GETPOS32: {
        const bool failed = Refresh(window);
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = failed ? TRUE : FALSE;
        return Read(window, kPosition);
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(window, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(Buddy(window));
    case WM_KEYDOWN:
        // Reached with the focus here or from the buddy's subclass, which sends its arrow keys on
        // as this same message.
        if ((wParam == VK_UP || wParam == VK_DOWN) && (Style(window) & UDS_ARROWKEYS) && IsWindowEnabled(window)) {
            Step(window, wParam == VK_UP ? 1 : -1);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    // The second of two quick clicks can arrive as a double click and has to step as well.
    case WM_LBUTTONDBLCLK:
        MouseDown(window, lParam);
        return 0;
    case WM_MOUSEMOVE:
        // Sliding off the pressed arrow raises it and sliding back pushes it again; the other
        // arrow does not take over.
        if (GetCapture() == window)
            SetPressed(window, Pressed(window), ArrowAt(window, lParam) == Pressed(window));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window) {
            // The timer and the pressed arrow are cleared in WM_CAPTURECHANGED, so that losing the
            // capture in any other way ends the repeat too.
            ReleaseCapture();
            NotifyScroll(window, SB_ENDSCROLL);
        }
        return 0;
    case WM_CAPTURECHANGED:
        KillTimer(window, kRepeatTimer);
        SetPressed(window, UpDownArrow::kNone, false);
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            Repeat(window);
            return 0;
        }
        break;
    case WM_ENABLE:
        // The arrows are drawn according to the enabled state, so a change of it needs a repaint.
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
        return ControlPainting::PaintCycle(window, message, Draw);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace BuiltInControls
