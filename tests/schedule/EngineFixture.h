// An engine of a test's own beside the module's static one, with a fake framework and host
// application, on the virtual clock. The data files live in the fixture, so that they outlive
// the engine; the host lists each one it opens.
#pragma once

#include "FakeDataFile.h"
#include "FakeFramework.h"
#include "FakeHardwareTypes.h"
#include "FakeHostApplication.h"
#include "FakeSubject.h"

#include "platform/win32/Clock.h"
#include "platform/win32/ModalScript.h"
#include "schedule/KymoSchedGlobal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 3, 5, 10, 0, 0), 3600);
        ModalScript::Reset();
        framework.Install();
        engine = std::make_unique<KymoRecurra::KymoSchedGlobal>();
    }

    void TearDown() override
    {
        engine.reset();
        framework.Revoke();
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        PlatformClock::UseReal();
    }

    void Initialize() { ASSERT_EQ(engine->Initialize(&app), S_OK); }

    // Replaces the engine's hardware type by one that builds recording panels.
    ScheduleFakes::PanelProxy& UsePanelProxy()
    {
        auto proxy = std::make_unique<ScheduleFakes::PanelProxy>(engine.get(), &engine->mEntries);
        ScheduleFakes::PanelProxy& kept = *proxy;
        engine->mProxy = std::move(proxy);
        return kept;
    }

    KymoRecurra::FakeMiniwin& OpenPanel(ScheduleFakes::PanelProxy& proxy)
    {
        EXPECT_EQ(proxy.CreateMiniwin(0, nullptr), S_OK);
        return *proxy.Panel();
    }

    // A data file the host has opened.
    ScheduleFakes::FakeDataFile& OpenFile(std::u16string path)
    {
        ScheduleFakes::FakeDataFile& file = files.emplace_back(std::move(path));
        app.documents.documents.push_back(file.Identity());
        return file;
    }

    HRESULT Add(ScheduleFakes::FakeDataFile& file) { return engine->AddDocument(0, file.Identity()); }

    // An observer event as the host's subjects deliver it.
    void Notify(DWORD eventId, std::vector<std::uint64_t> record = {})
    {
        record.resize(4);
        static_cast<IObserver*>(engine.get())->Notify(nullptr, eventId, 0, record.data());
    }
    static std::uint64_t Word(IUnknown* object) { return reinterpret_cast<std::uintptr_t>(object); }

    ScheduleFakes::FakeFramework framework;
    ScheduleFakes::FakeHostApplication app;
    std::deque<ScheduleFakes::FakeDataFile> files;
    std::unique_ptr<KymoRecurra::KymoSchedGlobal> engine;
};
