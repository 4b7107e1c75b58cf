// The host's test runner: it lists the tests of the suites that modules added to the
// unit-test registry and runs them one at a time, reading after each run its pass flag and
// failure text. Whatever a suite answers, throws or leaves out, the runner goes on: a suite
// that cannot be listed or a test that cannot be run is reported as a failure with the reason.
#pragma once

#include "host/app/UnitTestRegistry.h"
#include "platform/com/ComPtr.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Kymorex {

// One registered test, as its suite describes it.
struct UnitTestEntry {
    std::size_t suite = 0; // index among the registry's suites
    ULONG index = 0;       // index within its suite
    std::u16string name;
    double value = 0.0;    // the number the suite registered with the test
    std::u16string owner;  // the suite's owner contact
};

struct UnitTestOutcome {
    UnitTestEntry test;
    bool passed = false;
    std::u16string message; // the failure text; empty when passed
};

class UnitTestRunner {
public:
    // A suite with more tests than this is taken as answering nonsense.
    static constexpr LONG kTestLimit = 100000;

    explicit UnitTestRunner(UnitTestRegistry& registry);

    // Every test of every suite, suite by suite in registration order.
    const std::vector<UnitTestEntry>& Tests() const { return mTests; }
    // Why a suite could not be listed, one text per suite that failed.
    const std::vector<std::u16string>& Problems() const { return mProblems; }
    // Runs one listed test.
    UnitTestOutcome Run(const UnitTestEntry& test);

private:
    void List(std::size_t suiteIndex, IUnitTest* suite);

    std::vector<ComPtr<IUnitTest>> mSuites;
    std::vector<UnitTestEntry> mTests;
    std::vector<std::u16string> mProblems;
};

} // namespace Kymorex
