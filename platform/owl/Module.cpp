/*
 * Ties an object to a loaded library: it loads the library or finds it already loaded, looks up
 * entry points in it, and frees it if it did the loading. Modules made with addToList also enter a
 * list shared by the process, under one lock, through which FindModule gets from an instance back
 * to its object.
 */
#include "platform/owl/Module.h"

#include "platform/owl/InvalidModule.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Library.h"
#include "platform/win32/WideChar.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace owl {

namespace {

std::mutex& ListLock()
{
    // Never deleted, like the list below, so that modules destroyed late at program exit can still
    // take themselves off.
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<TModule*>& ModuleList()
{
    static auto* list = new std::vector<TModule*>;
    return *list;
}

} // namespace

TModule::TModule(LPCWSTR name, HINSTANCE instance) : mName(name ? name : u""), mInstance(instance) {}

TModule::TModule(LPCWSTR name, bool shouldLoad, bool mustLoad, bool addToList)
    : mName(name ? name : u""), mInstance(nullptr)
{
    if (!mName.empty())
        mInstance = shouldLoad ? LoadLibraryW(mName.c_str()) : GetModuleHandleW(mName.c_str());
    // GetModuleHandleW adds no reference, so only a library loaded here is freed.
    mOwnsInstance = shouldLoad && mInstance != nullptr;
    if (mInstance == nullptr && mustLoad) {
        throw TXInvalidModule("The library \"" + Utf16ToUtf8(mName) + "\" could not be " +
                              (shouldLoad ? "loaded" : "found loaded") + " (error " + std::to_string(GetLastError()) + ").");
    }
    // Listed after the throw above, since a constructor that throws runs no destructor to remove
    // the entry.
    if (addToList) {
        std::lock_guard guard(ListLock());
        ModuleList().push_back(this);
        mListed = true;
    }
}

TModule::~TModule()
{
    if (mListed) {
        std::lock_guard guard(ListLock());
        std::erase(ModuleList(), this);
    }
    if (mOwnsInstance)
        FreeLibrary(mInstance);
}

FARPROC TModule::GetProcAddress(LPCSTR name) const noexcept
{
    return mInstance == nullptr ? nullptr : ::GetProcAddress(mInstance, name);
}

TModule* TModule::FindModule(HINSTANCE instance) noexcept
{
    std::lock_guard guard(ListLock());
    for (TModule* module : ModuleList()) {
        if (module->mInstance == instance)
            return module;
    }
    return nullptr;
}

} // namespace owl
