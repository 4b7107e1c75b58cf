// A suite of self-tests as the host's test runner sees it (IUnitTest): the list of tests, each
// with its name and a value, and the result of the last run. Running a test calls SetUp, the
// test and TearDown; a failed check ends the run as a failure with its text, and so does any
// other exception, which never leaves the interface. An index beyond the list is refused.
//
// A suite is made with one reference, its creator's, and deletes itself with the last one.
#pragma once

#include "base/InterfaceId.h"
#include "base/SimpleUnknownImp1.h"
#include "base/String.h"
#include "host/api/IUnitTest.h"

#include <functional>
#include <vector>

template <> struct InterfaceId<IUnitTest> {
    static constexpr const IID& value = IID_IUnitTest;
};

class UnitTestBase : public SimpleUnknownImp1<IUnitTest, 0> {
public:
    using Test = std::function<void()>;

    // E_FAIL without `count`.
    HRESULT STDMETHODCALLTYPE GetTestCount(LONG* count) override;
    // S_OK when the test ran, passed or not; E_INVALIDARG, with a failed result that says why,
    // for an index beyond the list.
    HRESULT STDMETHODCALLTYPE RunTest(ULONG index) override;
    // E_INVALIDARG and null beyond the list.
    HRESULT STDMETHODCALLTYPE GetTestName(ULONG index, IVYRString** name) override;
    HRESULT STDMETHODCALLTYPE GetResult(VARIANT_BOOL* passed, IVYRString** message) override;
    // Registers the tests; a second call registers them again.
    HRESULT STDMETHODCALLTYPE Initialise() override;
    HRESULT STDMETHODCALLTYPE GetOwner(IVYRString** owner) override;
    // E_INVALIDARG and 0 beyond the list.
    HRESULT STDMETHODCALLTYPE GetTestValue(ULONG index, DOUBLE* value) override;

    void AddTest(Test test, const VYR::String& name, double value);

protected:
    UnitTestBase() : SimpleUnknownImp1(1) {}

    virtual void RegisterTests() = 0;
    // Sets mOwner, the contact of whoever answers for the suite.
    virtual void SetOwner() = 0;
    virtual void SetUp() {}
    virtual void TearDown() {}

    std::vector<Test> mTests;
    std::vector<VYR::String> mTestNames;
    std::vector<double> mTestValues;
    bool mPassed = true;
    VYR::String mMessage;
    VYR::String mOwner;
};
