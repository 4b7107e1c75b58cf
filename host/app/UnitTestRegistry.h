// The host's unit-test registry that CLSID_UnitTestRegistry names: it keeps the suites that
// modules add, for the test runner to run later.
#pragma once

#include "host/api/IUnitTestRegistry.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Kymorex {

class UnitTestRegistry final : public IUnitTestRegistry {
public:
    // A new registry with one reference, the creator's.
    static UnitTestRegistry* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Keeps the suite with a reference of its own; a suite kept already is kept once.
    HRESULT STDMETHODCALLTYPE AddSuite(IUnitTest* suite) override;

    // The kept suites in the order they were added; no reference is added.
    std::vector<IUnitTest*> Suites() const;
    // Lets go of every kept suite. The host calls it before it unloads the modules whose code
    // the suites run.
    void ReleaseSuites();

private:
    UnitTestRegistry() = default;
    ~UnitTestRegistry();

    std::atomic<ULONG> mReferences{1};
    mutable std::mutex mLock;
    std::vector<IUnitTest*> mSuites;
};

} // namespace Kymorex
