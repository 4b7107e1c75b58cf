/*
 * Keeps one object pointer in a window's record, set, cleared and read under the window table's
 * lock; nothing here deletes the object.
 */
#include "platform/win32/WindowObject.h"

#include "platform/win32/DialogCall.h"

#include <mutex>

namespace PlatformWindows {

bool BindObject(HWND window, void* object)
{
    std::lock_guard guard(WindowTable::Lock());
    WindowTable::Record* record = WindowTable::Find(window);
    if (record == nullptr)
        return false;
    record->boundObject = object;
    // Told under the same lock, so the record and the dialog calls change together.
    WindowTable::ObjectOfDialogCalls(window, object);
    return true;
}

void UnbindObject(HWND window, const void* object)
{
    std::lock_guard guard(WindowTable::Lock());
    WindowTable::Record* record = WindowTable::Find(window);
    // After binding A, then B, a late unbind of A leaves B in place.
    if (record != nullptr && record->boundObject == object) {
        record->boundObject = nullptr;
        WindowTable::ObjectOfDialogCalls(window, nullptr);
    }
}

void* BoundObject(HWND window)
{
    std::lock_guard guard(WindowTable::Lock());
    const WindowTable::Record* record = WindowTable::Find(window);
    // The lock ends with the return: the caller must keep the object alive while using it.
    return record != nullptr ? record->boundObject : nullptr;
}

} // namespace PlatformWindows
