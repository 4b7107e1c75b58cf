#include "platform/atl/WindowThunk.h"

#include "platform/win32/WindowMessages.h"

#include <mutex>
#include <unordered_map>

namespace ATL::WindowThunk {

namespace {

// Process-wide, as the window table is: a message sent from another thread runs on that thread.
struct Table {
    std::mutex lock;
    std::unordered_map<HWND, CMessageMap*> objects;
};

Table& TheTable()
{
    static Table table;
    return table;
}

// A creation belongs to the thread that makes the window.
thread_local CMessageMap* tCreating = nullptr;

} // namespace

void BeginCreation(CMessageMap* object)
{
    tCreating = object;
}

void EndCreation()
{
    tCreating = nullptr;
}

CMessageMap* ObjectOf(HWND window, UINT message)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(window);
    if (found != table.objects.end() && !(message == WM_NCCREATE && tCreating != nullptr))
        return found->second;
    if (tCreating == nullptr)
        return nullptr;
    CMessageMap* object = tCreating;
    tCreating = nullptr;
    table.objects[window] = object;
    return object;
}

void Unbind(HWND window)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    table.objects.erase(window);
}

} // namespace ATL::WindowThunk
