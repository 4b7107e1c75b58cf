/*
 * Finds the z-order list a window belongs to and copies text into callers' buffers.
 */
#include "platform/win32/WindowTable.h"

#include "platform/win32/LastError.h"

#include <algorithm>

namespace WindowTable {

std::vector<HWND>& Siblings(const Record& window)
{
    if (Record* parent = Find(window.parent))
        return parent->children;
    return TheManager().topLevel;
}

int CopyText(const std::u16string& text, LPWSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    // One unit is kept for the terminator: "hello" with size 4 stores "hel" and answers 3.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

} // namespace WindowTable
