// A hardware type's data-file sub-pane inside a stand-in settings dialog: the dialog's window with
// its Clone All button where a sub-pane finds it, the host's progress windows, and what the
// sub-pane tests do with rows and controls.
#pragma once

#include "FakeProgress.h"
#include "schedule/EngineFixture.h"

#include "hardware/HwTypeProxyBase.h"
#include "platform/win32/Window.h"
#include "ui/SettingsDialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

template <typename Pane>
class SubpaneTest : public EngineTest {
protected:
    explicit SubpaneTest(std::int32_t hwType) : mHwType(hwType) {}

    // Installs the type's object before the dialog is made; the plain one is there already.
    virtual void InstallType() {}

    void SetUp() override
    {
        EngineTest::SetUp();
        Initialize();
        app.Install();
        framework.progressFactory = &progress;
        InstallType();
        settings = CreateWindowExW(0, WC_STATICW, u"Recurra Settings", WS_POPUP, 0, 0, 600, 560, nullptr, nullptr,
                                   nullptr, nullptr);
        cloneAll = CreateWindowExW(0, WC_BUTTONW, u"Clone &All", WS_CHILD | WS_VISIBLE, 480, 500, 80, 22, settings,
                                   reinterpret_cast<HMENU>(INT_PTR{Pane::kCloneAllButton}), nullptr, nullptr);
        dialog = std::make_unique<KymoRecurra::SettingsDialog>(settings, KymoRecurra::SettingsDialog::kResourceId,
                                                               engine.get(), &engine->mEntries, &engine->mShowPanel,
                                                               &engine->mHwType, nullptr);
    }
    void TearDown() override
    {
        engine->mProxy->mSubpane.reset();
        dialog.reset();
        DestroyWindow(settings);
        framework.progressFactory = nullptr;
        app.Revoke();
        EngineTest::TearDown();
    }

    SchedSettingsEntry& Record() { return engine->mEntries[static_cast<std::size_t>(mHwType)]; }
    // A data file of the loaded schedule in `row`; open when `file` is given.
    void Store(std::size_t row, const char16_t* path, ScheduleFakes::FakeDataFile* file = nullptr)
    {
        SchedFileSlot& slot = Record().mFiles[row];
        slot.mHasPath = true;
        slot.mPath = path;
        slot.mDocument = file != nullptr ? file->Identity() : nullptr;
        slot.mDocumentIface = slot.mDocument != nullptr ? file->Identity() : nullptr;
    }
    ScheduleFakes::FakeDataFile& Open(std::u16string path, std::u16string title)
    {
        ScheduleFakes::FakeDataFile& file = OpenFile(std::move(path));
        file.title = std::move(title);
        return file;
    }
    // The sub-pane as the type builds it in the settings dialog, told of the dialog.
    Pane& Build(bool withDialog = true)
    {
        EXPECT_EQ(engine->mProxy->CreateSubpane(0, settings, 6, 80, 573, 382, engine.get()), S_OK);
        auto* pane = dynamic_cast<Pane*>(engine->mProxy->mSubpane.get());
        EXPECT_NE(pane, nullptr);
        if (withDialog) {
            pane->mDialog = dialog.get();
            pane->UpdateRow(0);
        }
        return *pane;
    }

    static bool Shown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    static bool Shown(owl::TWindow& window) { return Shown(window.GetHandle()); }
    static bool Enabled(HWND window) { return IsWindowEnabled(window) != FALSE; }
    static bool Enabled(owl::TWindow& window) { return Enabled(window.GetHandle()); }
    static void Click(owl::TWindow& button) { SendMessageW(button.GetHandle(), BM_CLICK, 0, 0); }

    const std::int32_t mHwType;
    ScheduleFakes::FakeProgressFactory progress;
    HWND settings = nullptr;
    std::unique_ptr<KymoRecurra::SettingsDialog> dialog;
    HWND cloneAll = nullptr;
};
