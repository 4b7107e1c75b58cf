/*
 * Records shell requests in a process-wide list instead of starting anything. ShellExecuteW
 * appends to it, ExecuteRequests reads it and ClearExecuteRequests empties it, all under the
 * list's own mutex.
 */
#include "platform/win32/ShellExecute.h"

#include <mutex>

namespace {

struct Requests {
    std::mutex lock;
    std::vector<PlatformShell::ExecuteRequest> taken;
};

Requests& TheRequests()
{
    static Requests requests;
    return requests;
}

// Null becomes an empty string, since building a u16string from a null pointer is undefined.
std::u16string TextOf(LPCWSTR text)
{
    return text != nullptr ? std::u16string(text) : std::u16string();
}

} // namespace

HINSTANCE ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT showCommand)
{
    if (file == nullptr || *file == 0)
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_FNF));
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> guard(requests.lock);
    requests.taken.push_back(
        {window, TextOf(verb), TextOf(file), TextOf(parameters), TextOf(directory), static_cast<int>(showCommand)});
    // Callers test only for a value above 32, the shell's mark of success.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

namespace PlatformShell {

std::vector<ExecuteRequest> ExecuteRequests()
{
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> guard(requests.lock);
    // The copy is made before the guard is released, so the caller's list is unaffected by later
    // requests.
    return requests.taken;
}

void ClearExecuteRequests()
{
    Requests& requests = TheRequests();
    std::lock_guard<std::mutex> guard(requests.lock);
    requests.taken.clear();
}

} // namespace PlatformShell
