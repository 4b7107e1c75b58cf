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
        if (std::find(mSuites.begin(), mSuites.end(), suite) != mSuites.end())
            return S_OK;
        mSuites.push_back(suite);
        suite->AddRef();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

std::vector<IUnitTest*> UnitTestRegistry::Suites() const
{
    std::lock_guard guard(mLock);
    return mSuites;
}

void UnitTestRegistry::ReleaseSuites()
{
    std::vector<IUnitTest*> released;
    {
        std::lock_guard guard(mLock);
        released.swap(mSuites);
    }
    // Outside the lock: a Release may run module code that adds a suite again.
    for (IUnitTest* suite : released)
        suite->Release();
}

} // namespace Kymorex
