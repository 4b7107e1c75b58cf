// A sub-pane of the test template beside this file, for the sub-pane base's tests.
#pragma once

#include "hardware/HwTypeSubpaneBase.h"
#include "platform/win32/Library.h"

namespace KymoRecurra {

class TestSubpane final : public HwTypeSubpaneBase {
public:
    static constexpr int kTemplate = 910;

    TestSubpane(HWND parent, KymoSchedGlobal* global)
        : HwTypeSubpaneBase(parent, kTemplate, &TestModule(), global, nullptr, kHwTypeNone)
    {
    }

    void RefreshFileNames() override { ++refreshes; }
    void SetupWindow() override
    {
        HwTypeSubpaneBase::SetupWindow();
        MeasureDialogUnits();
    }

    // The test program, whose resources hold the template.
    static owl::TModule& TestModule()
    {
        static owl::TModule module(u"test_hardware", GetModuleHandleW(nullptr));
        return module;
    }

    int refreshes = 0;
};

} // namespace KymoRecurra
