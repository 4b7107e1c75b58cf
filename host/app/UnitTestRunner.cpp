/*
 * Lists the tests of the registered suites and runs them one by one, turning whatever goes wrong
 * into text. The constructor takes over references to the suites and lists each of them once; Run
 * later finds the suite again by the index stored in the entry. Calls into suites sit in catch-all
 * blocks, so an exception costs one listing or one test and not the whole run.
 */
#include "host/app/UnitTestRunner.h"

#include "host/framework/HostString.h"
#include "platform/win32/WideChar.h"

#include <cstdio>

namespace Kymorex {

namespace {

std::u16string HResultText(HRESULT hr)
{
    // E_FAIL reads "0x80004005": ten characters and the terminator, which fit the buffer.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(hr));
    return Utf8ToUtf16(text);
}

// The text of a string handed out with a reference, which goes here.
std::u16string TakeText(IVYRString* string)
{
    std::u16string text;
    if (string != nullptr) {
        Hox::HostString::TextOf(string, text);
        string->Release();
    }
    return text;
}

std::u16string SuiteName(std::size_t index)
{
    // Suites are numbered from one in texts, so index 0 is "suite 1".
    return u"suite " + Utf8ToUtf16(std::to_string(index + 1));
}

} // namespace

UnitTestRunner::UnitTestRunner(UnitTestRegistry& registry)
{
    // Each pointer arrives with a reference meant for the caller; Adopt takes that one over
    // without adding another.
    for (IUnitTest* suite : registry.InitialisedSuites())
        mSuites.push_back(ComPtr<IUnitTest>::Adopt(suite));
    for (std::size_t i = 0; i < mSuites.size(); ++i)
        List(i, mSuites[i].Get());
}

void UnitTestRunner::List(std::size_t suiteIndex, IUnitTest* suite)
{
    try {
        IVYRString* ownerText = nullptr;
        const std::u16string owner = SUCCEEDED(suite->GetOwner(&ownerText)) ? TakeText(ownerText) : u"";
        LONG count = 0;
        HRESULT hr = suite->GetTestCount(&count);
        // The limit also keeps a wild count from filling memory with entries.
        if (FAILED(hr) || count < 0 || count > kTestLimit) {
            mProblems.push_back(SuiteName(suiteIndex) + u" does not tell how many tests it has (it answered " +
                                HResultText(hr) + u" and " + Utf8ToUtf16(std::to_string(count)) + u")");
            return;
        }
        for (LONG i = 0; i < count; ++i) {
            UnitTestEntry entry;
            entry.suite = suiteIndex;
            entry.index = static_cast<ULONG>(i);
            entry.owner = owner;
            IVYRString* name = nullptr;
            if (SUCCEEDED(suite->GetTestName(entry.index, &name)))
                entry.name = TakeText(name);
            // A test without a name is still listed, as "suite 1 test 0" for the first; the test
            // number is the suite's own index, from zero.
            if (entry.name.empty())
                entry.name = SuiteName(suiteIndex) + u" test " + Utf8ToUtf16(std::to_string(i));
            if (FAILED(suite->GetTestValue(entry.index, &entry.value)))
                entry.value = 0.0;
            mTests.push_back(std::move(entry));
        }
    } catch (...) {
        // Tests listed before the exception stay in mTests and can still be run.
        mProblems.push_back(SuiteName(suiteIndex) + u" threw while its tests were listed");
    }
}

UnitTestOutcome UnitTestRunner::Run(const UnitTestEntry& test)
{
    UnitTestOutcome outcome;
    outcome.test = test;
    // Entries are plain data that a caller may fill in, so the suite index is checked before use.
    if (test.suite >= mSuites.size()) {
        outcome.message = u"there is no " + SuiteName(test.suite);
        return outcome;
    }
    IUnitTest* suite = mSuites[test.suite].Get();
    try {
        const HRESULT ran = suite->RunTest(test.index);
        VARIANT_BOOL passed = VARIANT_FALSE;
        IVYRString* message = nullptr;
        // Asked even when RunTest failed, since the suite's text is then added to the reason.
        const HRESULT read = suite->GetResult(&passed, &message);
        // Taken before the outcome is judged, so the string's reference is released in every
        // branch below.
        outcome.message = TakeText(message);
        if (FAILED(ran)) {
            outcome.message = u"the suite refused to run the test (" + HResultText(ran) + u")" +
                              (outcome.message.empty() ? u"" : u": " + outcome.message);
        } else if (FAILED(read)) {
            outcome.message = u"the suite gave no result (" + HResultText(read) + u")";
        } else {
            // Any value other than VARIANT_FALSE counts as a pass, not just VARIANT_TRUE.
            outcome.passed = passed != VARIANT_FALSE;
            if (!outcome.passed && outcome.message.empty())
                outcome.message = u"the test failed without saying why";
        }
        if (outcome.passed)
            outcome.message.clear();
    } catch (...) {
        outcome.passed = false;
        outcome.message = u"the suite threw out of the test instead of reporting its result";
    }
    return outcome;
}

} // namespace Kymorex
