/*
 * Keeps a suite as three parallel lists (tests, names, values) that share one index. Initialise
 * has the derived class fill them through RegisterTests, AddTest adding one entry to each list.
 * RunTest runs a single test and leaves its outcome in mPassed and mMessage, where GetResult picks
 * it up. That outcome is the last run's alone, so a caller fetches it before starting another.
 */
#include "testsuite/unittesthelperlib/UnitTestBase.h"

#include "testsuite/unittesthelperlib/UnitTestException.h"

#include <string>

namespace {

// The string for an out-parameter: the caller gets a reference of its own.
void HandOut(const VYR::String& text, IVYRString** out)
{
    IVYRString* rep = text.Interface();
    // The added reference outlives `text`, so GetResult can hand out a temporary string; the
    // receiver has to release it.
    rep->AddRef();
    *out = rep;
}

VYR::String Utf8(const std::string& text)
{
    return VYR::String(text.c_str(), VYR::String::kFromUtf8);
}

} // namespace

HRESULT UnitTestBase::GetTestCount(LONG* count)
{
    if (count == nullptr)
        return E_FAIL;
    *count = static_cast<LONG>(mTests.size());
    return S_OK;
}

HRESULT UnitTestBase::RunTest(ULONG index)
{
    try {
        // Each run starts as passed with no message, and a failure below overturns that, so
        // nothing of an earlier run shows through.
        mPassed = true;
        mMessage = VYR::String();
        // With 3 tests the valid indexes are 0 to 2; index 3 is refused here, before SetUp is
        // called.
        if (index >= mTests.size()) {
            mPassed = false;
            mMessage = Utf8("There is no test " + std::to_string(index) + ": the suite has " +
                            std::to_string(mTests.size()) + " tests, numbered from 0.");
            return E_INVALIDARG;
        }
        SetUp();
        mTests[index]();
        TearDown();
    } catch (const UnitTestException& failure) {
        // This handler has to stand before the one for std::exception: that is the base class of
        // UnitTestException, and its handler would report what() instead of the check's text.
        mPassed = false;
        mMessage = failure.Text();
    } catch (const std::exception& failure) {
        mPassed = false;
        mMessage = Utf8(std::string("The test stopped with an exception instead of a failed check: ") + failure.what());
    } catch (...) {
        mPassed = false;
        mMessage = u"The test stopped with an exception of an unknown kind instead of a failed check.";
    }
    return S_OK;
}

HRESULT UnitTestBase::GetTestName(ULONG index, IVYRString** name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    if (index >= mTestNames.size())
        return E_INVALIDARG;
    HandOut(mTestNames[index], name);
    return S_OK;
}

HRESULT UnitTestBase::GetResult(VARIANT_BOOL* passed, IVYRString** message)
{
    if (passed == nullptr || message == nullptr)
        return E_POINTER;
    *passed = mPassed ? VARIANT_TRUE : VARIANT_FALSE;
    try {
        // A string of its own, so that the next run does not change what the caller holds.
        *message = nullptr;
        HandOut(VYR::String(mMessage.c_str()), message);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT UnitTestBase::Initialise()
{
    try {
        // Tests added before an exception stay in the lists; the caller learns of it from E_FAIL.
        RegisterTests();
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT UnitTestBase::GetOwner(IVYRString** owner)
{
    if (owner == nullptr)
        return E_POINTER;
    *owner = nullptr;
    try {
        // The derived class sets mOwner anew at each call, just before it is handed out.
        SetOwner();
        HandOut(mOwner, owner);
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT UnitTestBase::GetTestValue(ULONG index, DOUBLE* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0.0;
    if (index >= mTestValues.size())
        return E_INVALIDARG;
    *value = mTestValues[index];
    return S_OK;
}

void UnitTestBase::AddTest(Test test, const VYR::String& name, double value)
{
    // All three or none, so that the lists stay of one length.
    mTests.reserve(mTests.size() + 1);
    mTestNames.reserve(mTestNames.size() + 1);
    mTestValues.reserve(mTestValues.size() + 1);
    mTests.push_back(std::move(test));
    mTestNames.push_back(name);
    mTestValues.push_back(value);
}
