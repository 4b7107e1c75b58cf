// The base of suites that test an event enumerator with the standard routines: it keeps the
// routines' configuration, which a suite fills before each test, and the owner's address.
#pragma once

#include "testsuite/unittesthelperlib/EnumTestConfig.h"
#include "testsuite/unittesthelperlib/UnitTestBase.h"

class ETB : public UnitTestBase {
protected:
    // The composite-calculation enumerator type, no expression ("NOT SET"), 26123 ticks, 3
    // records, offline.
    ETB();

    // The base suite's owner.
    void SetOwner() override;
    void SetUp() override = 0;

    // mOwner becomes the user's mail address at the suite's own domain, or at the base suite's.
    void SetOwnerAddress(const VYR::String& user, bool suiteDomain);

    stdtests::EnumTestConfig mConfig;
    LONG mEventRecordSize = 0; // bytes of one event record for the Next routines
};
