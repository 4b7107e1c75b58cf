/*
 * Keeps class objects in one mutex-guarded, process-wide table, answers lookups from it, and
 * counts OLE initialisation per thread. Registration stores a referenced object under a new
 * cookie, lookup walks the entries in order of registration, and revocation takes an entry out by
 * its cookie. The PlatformCom functions share that table: they queue results that OleInitialize
 * hands out ahead of its normal answer, and read or clear the counters.
 */
#include "platform/com/ClassTable.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace {

struct Registration {
    CLSID clsid;
    IUnknown* object;
    DWORD cookie;
};

struct Table {
    std::mutex lock;
    std::vector<Registration> registrations;
    // The first registration gets cookie 1, so 0 is not handed out before the counter wraps.
    DWORD nextCookie = 1;
    std::deque<HRESULT> scriptedOleResults;
    int oleInitializeCalls = 0;
    int oleUninitializeCalls = 0;
};

Table& TheTable()
{
    static auto* table = new Table; // registrations may be revoked from static destructors
    return *table;
}

// Initialisations still open on this thread. Being per thread it needs no lock, while the call
// counters in the table cover all threads.
thread_local int oleDepth = 0;

} // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD /*context*/, COSERVERINFO* /*server*/, REFIID iid, LPVOID* object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    IUnknown* found = nullptr;
    {
        Table& table = TheTable();
        std::lock_guard guard(table.lock);
        // The first match wins: of two registrations of one CLSID the older answers until it is
        // revoked.
        for (const auto& registration : table.registrations) {
            if (IsEqualCLSID(registration.clsid, clsid)) {
                found = registration.object;
                found->AddRef(); // keeps it alive outside the lock
                break;
            }
        }
    }
    if (found == nullptr)
        return REGDB_E_CLASSNOTREG;
    // Called with the lock released, since the object's code may come back into this table and
    // std::mutex is not recursive.
    HRESULT hr = found->QueryInterface(iid, object);
    found->Release();
    return hr;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD /*context*/, DWORD /*flags*/, LPDWORD cookie)
{
    if (object == nullptr || cookie == nullptr)
        return E_INVALIDARG;
    object->AddRef();
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    *cookie = table.nextCookie++;
    table.registrations.push_back({clsid, object, *cookie});
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    IUnknown* object = nullptr;
    {
        Table& table = TheTable();
        std::lock_guard guard(table.lock);
        for (auto it = table.registrations.begin(); it != table.registrations.end(); ++it) {
            if (it->cookie == cookie) {
                object = it->object;
                table.registrations.erase(it);
                break;
            }
        }
    }
    if (object == nullptr)
        return CO_E_OBJNOTREG;
    // Outside the lock as well: this may be the last reference, and the destructor it runs may
    // call in here.
    object->Release();
    return S_OK;
}

HRESULT OleInitialize(LPVOID /*reserved*/)
{
    Table& table = TheTable();
    {
        std::lock_guard guard(table.lock);
        ++table.oleInitializeCalls;
        // With E_FAIL and S_OK queued, the first call fails and leaves the thread's depth alone,
        // and the second raises it by one.
        if (!table.scriptedOleResults.empty()) {
            HRESULT scripted = table.scriptedOleResults.front();
            table.scriptedOleResults.pop_front();
            if (SUCCEEDED(scripted))
                ++oleDepth;
            return scripted;
        }
    }
    // The old depth decides: 0 gives S_OK and depth 1, then 1 gives S_FALSE and depth 2.
    return oleDepth++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    ++table.oleUninitializeCalls;
    // A call without a matching initialisation is counted, but the depth stays at 0.
    if (oleDepth > 0)
        --oleDepth;
}

namespace PlatformCom {

void ScriptOleInitializeResults(std::initializer_list<HRESULT> results)
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    table.scriptedOleResults.assign(results.begin(), results.end());
}

int OleInitializeCalls()
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    return table.oleInitializeCalls;
}

int OleUninitializeCalls()
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    return table.oleUninitializeCalls;
}

int RegisteredClassCount()
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    return static_cast<int>(table.registrations.size());
}

void ResetOleScript()
{
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    table.scriptedOleResults.clear();
    table.oleInitializeCalls = 0;
    table.oleUninitializeCalls = 0;
}

} // namespace PlatformCom
