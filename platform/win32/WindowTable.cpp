#include "platform/win32/WindowTable.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Process.h"

#include <algorithm>

namespace WindowTable {

std::mutex& Lock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Never torn down: static destructors of other libraries may still destroy their windows.
Manager& TheManager()
{
    static auto* manager = new Manager;
    return *manager;
}

Record* Find(HWND window)
{
    return TheManager().table.Find(Value(window));
}

Record* FindOrFail(HWND window)
{
    Record* found = Find(window);
    if (found == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return found;
}

std::vector<HWND>& Siblings(const Record& window)
{
    if (Record* parent = Find(window.parent))
        return parent->children;
    return TheManager().topLevel;
}

bool HasLocalProcedure(const Record& window)
{
    return window.procedure != nullptr && window.processId == GetCurrentProcessId();
}

int CopyText(const std::u16string& text, LPWSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

} // namespace WindowTable
