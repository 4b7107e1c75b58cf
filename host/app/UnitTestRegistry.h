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
    // The kept suites, each with one reference that the caller releases, after asking each to
    // register its tests (IUnitTest::Initialise) the first time it is handed out: a suite
    // registers its tests once however often the runner runs it. What a suite answers or throws
    // there is its own affair; it is handed out all the same.
    std::vector<IUnitTest*> InitialisedSuites();
    // Lets go of every kept suite. The host calls it before it unloads the modules whose code
    // the suites run.
    void ReleaseSuites();

private:
    struct Kept {
        IUnitTest* suite; // one reference
        bool initialised;
    };

    UnitTestRegistry() = default;
    ~UnitTestRegistry();

    std::atomic<ULONG> mReferences{1};
    mutable std::mutex mLock;
    std::vector<Kept> mSuites;
};

} // namespace Kymorex
