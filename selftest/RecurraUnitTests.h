// The module's self-test suite: eight tests of the host's event detection, registered with the
// host's unit-test registry when the module registers its class objects. Five run the standard
// routines on the suite's configuration, one runs a routine on a configuration of its own, and
// two compare the host's results with small data sets whose events are known.
#pragma once

#include "testsuite/unittesthelperlib/ETB.h"

class Recurra_UnitTests final : public ETB {
public:
    // Every test is registered with this value.
    static constexpr double kTestValue = 60.0;

    // With one reference, the creator's; no tests until Initialise.
    static Recurra_UnitTests* Create() { return new Recurra_UnitTests; }

    void test_setsourcesTutorix();
    void test_edgecases();
    void test_basic();

private:
    Recurra_UnitTests() = default;

    void RegisterTests() override;
    void SetOwner() override;
    // The suite's configuration, made again before every test.
    void SetUp() override;
};
