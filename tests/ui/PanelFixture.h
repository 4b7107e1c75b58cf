// An engine of the test's own whose "None" hardware type builds the standard panel in the
// headless window manager, on the virtual clock; each test's fixture adds its data files.
#pragma once

#include "schedule/FakeFramework.h"
#include "schedule/FakeHostApplication.h"

#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/ExecutionState.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/SamplingService.h"

#include <gtest/gtest.h>

#include <memory>

class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 3, 5, 10, 0, 0), 3600);
        EventQueue::Clear();
        PlatformWindows::DestroyAllWindows();
        PlatformPower::Reset();
        ModalScript::Reset();
        SamplingServiceTesting::Forget();
        ChooseServices(framework);
        framework.Install();
        engine = std::make_unique<KymoRecurra::KymoSchedGlobal>();
        ASSERT_EQ(engine->Initialize(&app), S_OK);
    }

    void TearDown() override
    {
        // A panel the user closed goes once the loop is back.
        EventQueue::RunDue();
        engine.reset();
        EventQueue::Clear();
        PlatformWindows::DestroyAllWindows();
        framework.Revoke();
        SamplingServiceTesting::Forget();
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        PlatformClock::UseReal();
    }

    // The framework services the tests need, set before the framework is installed.
    virtual void ChooseServices(ScheduleFakes::FakeFramework& services) = 0;

    ScheduleFakes::FakeFramework framework;
    ScheduleFakes::FakeHostApplication app;
    std::unique_ptr<KymoRecurra::KymoSchedGlobal> engine;
};
