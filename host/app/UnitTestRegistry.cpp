/*
 * Keeps a list of unit-test suites, holding one COM reference on each. AddSuite fills the list,
 * InitialisedSuites hands it out for running, and ReleaseSuites or the destructor empties it. A
 * mutex guards the list but is not held while Initialise or the final Release runs suite code,
 * since that code may call back in.
 */
#include "host/app/UnitTestRegistry.h"

#include <algorithm>
#include <new>

namespace Kymorex {

UnitTestRegistry* UnitTestRegistry::Create()
{
    return new UnitTestRegistry;
}

UnitTestRegistry::~UnitTestRegistry()
{
    ReleaseSuites();
}

HRESULT UnitTestRegistry::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IUnitTestRegistry) {
        *object = static_cast<IUnitTestRegistry*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG UnitTestRegistry::AddRef()
{
    return ++mReferences;
}

ULONG UnitTestRegistry::Release()
{
    // The count is kept in a local because the members are gone after the delete.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT UnitTestRegistry::AddSuite(IUnitTest* suite)
{
    if (suite == nullptr)
        return E_POINTER;
    try {
        std::lock_guard guard(mLock);
        // Suites are compared by pointer; a repeated one gives S_OK and takes no second reference.
        if (std::any_of(mSuites.begin(), mSuites.end(), [suite](const Kept& kept) { return kept.suite == suite; }))
            return S_OK;
        // Stored before AddRef: if the list cannot grow, no reference has been taken that would
        // need undoing.
        mSuites.push_back({suite, false});
        suite->AddRef();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// These pointers hold only as long as the registry keeps the suites; InitialisedSuites gives
// references that outlast it.
std::vector<IUnitTest*> UnitTestRegistry::Suites() const
{
    std::lock_guard guard(mLock);
    std::vector<IUnitTest*> suites;
    suites.reserve(mSuites.size());
    for (const Kept& kept : mSuites)
        suites.push_back(kept.suite);
    return suites;
}

std::vector<IUnitTest*> UnitTestRegistry::InitialisedSuites()
{
    std::vector<IUnitTest*> suites;
    std::vector<IUnitTest*> uninitialised;
    {
        std::lock_guard guard(mLock);
        suites.reserve(mSuites.size());
        for (Kept& kept : mSuites) {
            suites.push_back(kept.suite);
            kept.suite->AddRef();
            if (!kept.initialised)
                uninitialised.push_back(kept.suite);
            // Marked under the lock and before the call, so a nested or parallel call does not
            // initialise the suite again, and a suite that throws is not retried.
            kept.initialised = true;
        }
    }
    // Outside the lock: a suite's code may call back into the registry.
    for (IUnitTest* suite : uninitialised) {
        try {
            suite->Initialise();
        } catch (...) {
            // The runner finds out what the suite can do when it asks for its tests.
        }
    }
    return suites;
}

void UnitTestRegistry::ReleaseSuites()
{
    std::vector<Kept> released;
    {
        std::lock_guard guard(mLock);
        // The list is already empty when the releases start, so a suite added during them goes
        // into the fresh list.
        released.swap(mSuites);
    }
    // Outside the lock: a Release may run module code that adds a suite again.
    for (const Kept& kept : released)
        kept.suite->Release();
}

} // namespace Kymorex
