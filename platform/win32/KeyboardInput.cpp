// Keys and typing. Each press and release is a loop item; the focus window is found when the
// item runs, as Windows finds it when the message is taken from the queue, and the key state
// that GetKeyState reads changes then too.
#include "platform/win32/KeyboardInput.h"

#include "platform/win32/EventQueue.h"
#include "platform/win32/Window.h"

#include <array>
#include <mutex>
#include <optional>

namespace {

struct KeyboardState {
    std::mutex lock;
    std::array<BYTE, 256> keys{};  // as the loop delivered them: 0x80 down, 0x01 toggled
    std::array<bool, 256> async{}; // as pressed, before delivery
    PlatformKeyboard::Filter filter = nullptr;
};

// Never torn down: a static destructor may still reset it.
KeyboardState& State()
{
    static auto* state = new KeyboardState;
    return *state;
}

bool IsDown(const KeyboardState& state, BYTE key)
{
    return (state.keys[key] & 0x80) != 0;
}

struct Shifted {
    BYTE key;
    char16_t plain;
    char16_t shifted;
};
constexpr Shifted kSigns[] = {
    {VK_SPACE, u' ', u' '},     {VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'},
    {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},    {VK_RETURN, u'\r', u'\r'},
    {VK_BACK, u'\b', u'\b'},    {VK_TAB, u'\t', u'\t'},      {VK_ESCAPE, 0x1B, 0x1B},
};

// The character the key makes with the modifiers held, if it makes one.
std::optional<char16_t> CharacterOf(BYTE key, bool shift, bool control)
{
    if (key >= 'A' && key <= 'Z') {
        if (control)
            return static_cast<char16_t>(key - 'A' + 1);
        return static_cast<char16_t>(shift ? key : key - 'A' + 'a');
    }
    if (control)
        return std::nullopt;
    if (key >= '0' && key <= '9' && !shift)
        return static_cast<char16_t>(key);
    for (const Shifted& sign : kSigns) {
        if (sign.key == key)
            return shift ? sign.shifted : sign.plain;
    }
    return std::nullopt;
}

// The key, and whether Shift goes with it, that types the character.
std::optional<std::pair<BYTE, bool>> KeyFor(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return std::pair{static_cast<BYTE>(c - u'a' + 'A'), false};
    if (c >= u'A' && c <= u'Z')
        return std::pair{static_cast<BYTE>(c), true};
    if (c >= u'0' && c <= u'9')
        return std::pair{static_cast<BYTE>(c), false};
    for (const Shifted& sign : kSigns) {
        if (sign.plain == c)
            return std::pair{sign.key, false};
        if (sign.shifted == c)
            return std::pair{sign.key, true};
    }
    return std::nullopt;
}

LPARAM KeyData(bool up, bool wasDown)
{
    LPARAM data = 1; // the repeat count
    if (wasDown)
        data |= LPARAM{1} << 30;
    if (up)
        data |= LPARAM{1} << 31;
    return data;
}

// The filter first, then the focus window; answers whether the window received it.
bool Dispatch(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    PlatformKeyboard::Filter filter = nullptr;
    {
        std::lock_guard guard(State().lock);
        filter = State().filter;
    }
    MSG queued{target, message, wParam, lParam, 0, {}};
    GetCursorPos(&queued.pt);
    if (filter != nullptr && filter(queued))
        return false;
    SendMessageW(queued.hwnd, queued.message, queued.wParam, queued.lParam);
    return true;
}

void DeliverDown(BYTE key)
{
    bool wasDown = false;
    bool shift = false;
    bool control = false;
    {
        KeyboardState& state = State();
        std::lock_guard guard(state.lock);
        wasDown = IsDown(state, key);
        state.keys[key] = static_cast<BYTE>(0x80 | ((state.keys[key] & 0x01) ^ (wasDown ? 0 : 1)));
        shift = IsDown(state, VK_SHIFT);
        control = IsDown(state, VK_CONTROL);
    }
    HWND target = GetFocus();
    if (target == nullptr)
        return;
    if (!Dispatch(target, WM_KEYDOWN, key, KeyData(false, wasDown)))
        return;
    // What translating the key down posts; it comes before the key up, as posted messages do.
    if (const std::optional<char16_t> character = CharacterOf(key, shift, control); character && IsWindow(target))
        Dispatch(target, WM_CHAR, *character, KeyData(false, wasDown));
}

void DeliverUp(BYTE key)
{
    {
        KeyboardState& state = State();
        std::lock_guard guard(state.lock);
        state.keys[key] &= 0x01;
    }
    if (HWND target = GetFocus())
        Dispatch(target, WM_KEYUP, key, KeyData(true, true));
}

void DeliverPacket(char16_t character)
{
    HWND target = GetFocus();
    if (target == nullptr)
        return;
    if (Dispatch(target, WM_KEYDOWN, VK_PACKET, KeyData(false, false)) && IsWindow(target))
        Dispatch(target, WM_CHAR, character, KeyData(false, false));
    if (IsWindow(target))
        Dispatch(target, WM_KEYUP, VK_PACKET, KeyData(true, true));
}

void SetAsync(BYTE key, bool down)
{
    std::lock_guard guard(State().lock);
    State().async[key] = down;
}

} // namespace

SHORT GetKeyState(int key)
{
    if (key < 0 || key > 0xFF)
        return 0;
    std::lock_guard guard(State().lock);
    const BYTE value = State().keys[static_cast<std::size_t>(key)];
    return static_cast<SHORT>(((value & 0x80) ? 0x8000 : 0) | (value & 0x01));
}

SHORT GetAsyncKeyState(int key)
{
    if (key < 0 || key > 0xFF)
        return 0;
    std::lock_guard guard(State().lock);
    return static_cast<SHORT>(State().async[static_cast<std::size_t>(key)] ? 0x8000 : 0);
}

namespace PlatformKeyboard {

void SetFilter(Filter filter)
{
    std::lock_guard guard(State().lock);
    State().filter = filter;
}

void Press(BYTE key)
{
    SetAsync(key, true);
    EventQueue::Post([key] { DeliverDown(key); });
}

void Release(BYTE key)
{
    SetAsync(key, false);
    EventQueue::Post([key] { DeliverUp(key); });
}

void Stroke(BYTE key)
{
    Press(key);
    Release(key);
}

void Type(std::u16string_view text)
{
    for (const char16_t c : text) {
        const auto key = KeyFor(c);
        if (!key) {
            EventQueue::Post([c] { DeliverPacket(c); });
            continue;
        }
        const bool shift = key->second && !(GetAsyncKeyState(VK_SHIFT) & 0x8000);
        if (shift)
            Press(VK_SHIFT);
        Stroke(key->first);
        if (shift)
            Release(VK_SHIFT);
    }
}

void Reset()
{
    std::lock_guard guard(State().lock);
    State().keys.fill(0);
    State().async.fill(false);
    State().filter = nullptr;
}

} // namespace PlatformKeyboard
