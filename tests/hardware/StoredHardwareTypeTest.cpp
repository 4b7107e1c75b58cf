// A schedule settings file installs the hardware type it names, the stimulator among them, with
// the baseline voltage of the stimulator's record as it was saved.
#include "host/app/TemporaryDrive.h"
#include "schedule/EngineFixture.h"

#include "hardware/SXStimProxy.h"
#include "hardware/TRSchedPodProxy.h"
#include "ui/SettingsDialog.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace KymoRecurra;

namespace {

// Sends a hardware type and its records through a schedule file and back. SaveAs lets a settings
// dialog write the file for a given type; Load has the engine read it, which fills mHwType and
// mEntries and installs the matching proxy. A test changes the engine between the two, so what it
// finds afterwards comes from the file.
class StoredHardwareTypeTest : public EngineTest {
protected:
    static constexpr char16_t kPath[] = u"T:\\day1.vyrsched";

    void SetUp() override
    {
        EngineTest::SetUp();
        Initialize();
    }
    bool SaveAs(std::int32_t hwType)
    {
        bool showPanel = true;
        // The dialog gets the address of the parameter, not of engine->mHwType, so saving does not
        // select the type in the engine; Load has to do that.
        SettingsDialog dialog(nullptr, SettingsDialog::kResourceId, engine.get(), &engine->mEntries, &showPanel,
                              &hwType, nullptr);
        return dialog.WriteScheduleFile(VYR::String(kPath));
    }
    bool Load()
    {
        // Cleared so that a repeated load starts from an engine with no schedule loaded.
        engine->mScheduleLoaded = false;
        return engine->LoadScheduleFile(VYR::String(kPath), &engine->mHwType, &engine->mEntries);
    }

    TemporaryDrive drive;
};

TEST_F(StoredHardwareTypeTest, TheTypeAFileNamesIsInstalled)
{
    struct Case {
        std::int32_t hwType;
        const std::type_info& proxy;
    };
    // Neighbouring cases differ in type, so each load has to replace the proxy of the one before.
    const Case cases[] = {{kHwTypeSXStim, typeid(SXStimProxy)},
                          {kHwTypeTRPod, typeid(TRSchedPodProxy)},
                          {kHwTypeNone, typeid(HwTypeProxyBase)}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveAs(c.hwType));
        ASSERT_TRUE(Load());
        EXPECT_EQ(engine->mHwType, c.hwType);
        // Stops here on null, because typeid on a dereferenced null pointer throws.
        ASSERT_NE(engine->mProxy, nullptr);
        // Compares the exact dynamic type. A dynamic_cast to HwTypeProxyBase would also accept the
        // derived proxies in the last case.
        EXPECT_EQ(typeid(*engine->mProxy), c.proxy) << c.hwType;
        EXPECT_EQ(engine->mProxy->mEntries, &engine->mEntries);
    }
}

TEST_F(StoredHardwareTypeTest, TheStimulatorsRecordKeepsItsBaseline)
{
    engine->mEntries[kHwTypeSXStim].mBaselineOn = true;
    engine->mEntries[kHwTypeSXStim].mBaselineVolts = 5.25;
    ASSERT_TRUE(SaveAs(kHwTypeSXStim));
    // Both fields are overwritten after saving, so true and 5.25 can only come from the file. 5.25
    // is exact in binary, which allows a plain comparison.
    engine->mEntries[kHwTypeSXStim].mBaselineOn = false;
    engine->mEntries[kHwTypeSXStim].mBaselineVolts = 3.3;
    ASSERT_TRUE(Load());
    EXPECT_TRUE(engine->mEntries[kHwTypeSXStim].mBaselineOn);
    EXPECT_EQ(engine->mEntries[kHwTypeSXStim].mBaselineVolts, 5.25);
}

} // namespace
