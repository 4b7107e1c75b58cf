// What a window tells about itself and its relatives: parent, owner, siblings, long values,
// extra bytes, text and class name.
#include "platform/win32/Window.h"

#include "platform/win32/BuiltInControls.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/WindowInternals.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;
using WindowTable::CheckExtraIndex;
using WindowTable::ReadExtra;
using WindowTable::TheManager;
using WindowTable::WriteExtra;
using Window = WindowTable::Record;

namespace {

// Gives the handle `step` places away, or null past either end or when `handle` is not listed. The
// index is signed so that stepping back from the first entry gives -1, which is caught before the
// cast to size_t. In a list of three, the last entry has index 2 and a step of 1 gives 3, which is
// out of range.
HWND Neighbour(const std::vector<HWND>& list, HWND handle, int step)
{
    auto found = std::find(list.begin(), list.end(), handle);
    if (found == list.end())
        return nullptr;
    const std::ptrdiff_t index = (found - list.begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// These indexes name values answered as a LONG; the LongPtr functions pass them on to the Long
// ones.
bool IsLongIndex(int index)
{
    return index == GWL_STYLE || index == GWL_EXSTYLE || index == GWL_ID;
}

} // namespace

// The order of the tests matters: a child answers its parent even if it has WS_POPUP too, a popup
// answers its owner, and any other window answers null even when it has an owner.
HWND GetParent(HWND handle)
{
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return nullptr;
    if (window->style & WS_CHILD)
        return window->parent;
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

// Climbs from `handle` through its parents until one equals `parent`, so a grandchild counts as
// well. A window is not its own child, and owners are not followed. A null `parent` never matches,
// because the loop ends at a window without a parent.
BOOL IsChild(HWND parent, HWND handle)
{
    std::lock_guard guard(Lock());
    for (const Window* window = Find(handle); window != nullptr && window->parent != nullptr;
         window = Find(window->parent)) {
        if (window->parent == parent)
            return TRUE;
    }
    return FALSE;
}

// Answers from the window's child list, sibling list or owner. A missing child, neighbour or owner
// is a plain null, while an unknown command also sets an error. The first and last cases rely on
// the sibling list not being empty.
HWND GetWindow(HWND handle, UINT command)
{
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return nullptr;
    const std::vector<HWND>& siblings = WindowTable::Siblings(*window);
    switch (command) {
    case GW_CHILD:
        return window->children.empty() ? nullptr : window->children.front();
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return Neighbour(siblings, handle, 1);
    case GW_HWNDPREV:
        return Neighbour(siblings, handle, -1);
    case GW_OWNER:
        return window->owner;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

// Walks a copy of the top-level list. A window the callback creates is not visited, one destroyed
// before its turn is skipped by the IsWindow test, and a callback that answers zero ends the walk
// with FALSE.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    if (callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<HWND> windows;
    {
        std::lock_guard guard(Lock());
        windows = TheManager().topLevel;
    }
    // Without the lock: the callback may create, move or destroy windows.
    for (HWND window : windows) {
        if (IsWindow(window) && !callback(window, lParam))
            return FALSE;
    }
    return TRUE;
}

// The process is written only for a window that is found; otherwise `*processId` keeps its old
// content.
DWORD GetWindowThreadProcessId(HWND handle, LPDWORD processId)
{
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    if (processId != nullptr)
        *processId = window->processId;
    return window->threadId;
}

// An index other than the three named ones is an offset into the extra bytes, checked before it is
// read. An answer of 0 can be a stored value as well as a failure.
LONG GetWindowLongW(HWND handle, int index)
{
    std::lock_guard guard(Lock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(window->exStyle);
    case GWL_ID:
        return window->id;
    default:
        return CheckExtraIndex<LONG>(*window, index) ? ReadExtra<LONG>(*window, index) : 0;
    }
}

// Puts in the new value and answers the old one. The failing paths return before the last error is
// cleared at the end, which lets a caller tell them from a previous value of 0. A new style is
// only stored: no message is sent from here.
LONG SetWindowLongW(HWND handle, int index, LONG value)
{
    std::lock_guard guard(Lock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    LONG previous = 0;
    switch (index) {
    case GWL_STYLE:
        previous = static_cast<LONG>(window->style);
        window->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        previous = static_cast<LONG>(window->exStyle);
        window->exStyle = static_cast<DWORD>(value);
        break;
    case GWL_ID:
        previous = window->id;
        window->id = value;
        break;
    default:
        if (!CheckExtraIndex<LONG>(*window, index))
            return 0;
        previous = WriteExtra<LONG>(*window, index, value);
        break;
    }
    SetLastError(ERROR_SUCCESS); // a previous value of 0 is no failure
    return previous;
}

LONG_PTR GetWindowLongPtrW(HWND handle, int index)
{
    if (index >= 0)
        return WindowTable::ReadExtraLongPtr(handle, index);
    // Passed on before the lock is taken here, since GetWindowLongW takes it itself.
    if (IsLongIndex(index))
        return GetWindowLongW(handle, index);
    std::lock_guard guard(Lock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_USERDATA:
        return window->userData;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
        // Unlike GetParent, this answers the owner of any window that is not a child, popup or
        // not.
        return reinterpret_cast<LONG_PTR>((window->style & WS_CHILD) ? window->parent : window->owner);
    default:
        return CheckExtraIndex<LONG_PTR>(*window, index) ? ReadExtra<LONG_PTR>(*window, index) : 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value)
{
    if (index >= 0) {
        // The extra bytes: a dialog's answer is written for every message it handles.
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return 0;
        if (!CheckExtraIndex<LONG_PTR>(*window, index))
            return 0;
        const LONG_PTR previous = WriteExtra<LONG_PTR>(*window, index, value);
        SetLastError(ERROR_SUCCESS); // a previous value of 0 is no failure
        return previous;
    }
    // The value is narrowed to a LONG on the way. SetWindowLongW does its own locking and clears
    // the last error itself, so this too comes before the lock.
    if (IsLongIndex(index))
        return SetWindowLongW(handle, index, static_cast<LONG>(value));
    std::lock_guard guard(Lock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(window->procedure);
        window->procedure = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_USERDATA:
        previous = window->userData;
        window->userData = value;
        break;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(window->instance);
        window->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    default:
        if (!CheckExtraIndex<LONG_PTR>(*window, index))
            return 0;
        previous = WriteExtra<LONG_PTR>(*window, index, value);
        break;
    }
    SetLastError(ERROR_SUCCESS); // a previous value of 0 is no failure
    return previous;
}

// A window without a local procedure has its stored text copied under the lock. Otherwise the
// procedure is asked with WM_GETTEXT, so its answer may differ from the stored text.
int GetWindowTextW(HWND handle, LPWSTR text, int size)
{
    // Emptied first, so that a call that finds no window still leaves a terminated string.
    if (text != nullptr && size > 0)
        text[0] = 0;
    std::optional<WindowTable::Dispatch> message;
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return 0;
        if (!WindowTable::HasLocalProcedure(*window))
            return WindowTable::CopyText(window->text, text, size);
        // From here on `size` is at least 1, so the upper bound `size - 1` of the clamp below is
        // never under its lower bound of 0.
        if (text == nullptr || size <= 0)
            return 0;
        message.emplace(handle, *window);
    }
    // The message is prepared under the lock but sent after it is released, so the window
    // procedure can call functions that take the lock.
    const LRESULT copied = message->Send(WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text));
    // Terminated even after a procedure that answers without writing.
    const int count = static_cast<int>(std::clamp<LRESULT>(copied, 0, size - 1));
    // With a size of 10, an answer of 50 becomes 9 and a negative one becomes 0, so the terminator
    // lands inside the buffer.
    text[count] = 0;
    return count;
}

// Chooses between stored text and procedure as GetWindowTextW does. The procedure's answer is
// handed back without a range check.
int GetWindowTextLengthW(HWND handle)
{
    std::optional<WindowTable::Dispatch> message;
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return 0;
        if (!WindowTable::HasLocalProcedure(*window))
            return static_cast<int>(window->text.size());
        message.emplace(handle, *window);
    }
    return static_cast<int>(message->Send(WM_GETTEXTLENGTH, 0, 0));
}

// Takes one of three ways: a plain store when there is no local procedure, a store with
// invalidation for the built-in static, and WM_SETTEXT, sent after the lock is released, for the
// rest. The static's way is chosen by procedure address, so a static whose procedure was replaced
// gets the message.
BOOL SetWindowTextW(HWND handle, LPCWSTR text)
{
    std::optional<WindowTable::Dispatch> message;
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return FALSE;
        if (!WindowTable::HasLocalProcedure(*window)) {
            window->text = text ? text : u"";
            return TRUE;
        }
        // What a built-in static does with WM_SETTEXT, done here under the same lock: a
        // running schedule sets its status line every second.
        if (window->procedure == &BuiltInControls::StaticProcedure) {
            WindowTable::StoreTextAndInvalidate(*window, text);
            return TRUE;
        }
        message.emplace(handle, *window);
    }
    return message->Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

// Reads the name kept in the window's own record, so the class table and its lock are not
// involved.
int GetClassNameW(HWND handle, LPWSTR name, int size)
{
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    if (name == nullptr || size <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return WindowTable::CopyText(window->className, name, size);
}

namespace WindowTable {

// Reads the stored text without WM_GETTEXT, so the window procedure does not run. The result tells
// a missing window from an empty text; `copied` is written only on true.
bool CopyStoredText(HWND handle, LPWSTR buffer, int size, int& copied)
{
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return false;
    copied = CopyText(window->text, buffer, size);
    return true;
}

// Takes a record and does no locking, so the caller must already hold the window lock, as
// SetWindowTextW does.
void StoreTextAndInvalidate(Record& window, LPCWSTR text)
{
    ++window.invalidations;
    InvalidateWhole(nullptr, window, true);
    const std::size_t length = text != nullptr ? wcslen16(text) : 0;
    // Written over the kept storage, which a text set every second mostly fits, rather than
    // through a general replace. A text inside the kept one goes the general way.
    std::u16string& kept = window.text;
    const std::less<const char16_t*> before;
    // True when `text` points into the kept buffer. Resizing first could then overwrite the source
    // with a terminator, and `copy` must not be given overlapping ranges; `assign` copes with
    // both. std::less orders unrelated pointers, which a bare `<` does not promise. A null text
    // has length 0 and is not compared.
    const bool inside = length != 0 && before(text, kept.data() + kept.capacity()) && !before(text, kept.data());
    if (length > kept.capacity() || inside) {
        kept.assign(text, length);
        return;
    }
    // Within the capacity, so nothing is allocated. For a null text the length is 0: the string
    // becomes empty and the copy moves nothing.
    kept.resize(length);
    std::char_traits<char16_t>::copy(kept.data(), text, length);
}

// Counts char16_t units without the terminator; `length` is untouched when the window is not
// found.
bool StoredTextLength(HWND handle, std::size_t& length)
{
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return false;
    length = window->text.size();
    return true;
}

} // namespace WindowTable

namespace WindowInternals {

// Replaces the text and nothing more: unlike StoreTextAndInvalidate, it marks nothing for
// redrawing. Null is stored as an empty text.
bool StoreText(HWND handle, LPCWSTR text)
{
    std::lock_guard guard(Lock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return false;
    window->text = text ? text : u"";
    return true;
}

// Copies the whole text under the lock, so a later change to the window does not reach the
// caller's string.
bool ReadText(HWND handle, std::u16string& text)
{
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return false;
    text = window->text;
    return true;
}

} // namespace WindowInternals
