// The schedule kept in the host's preference store: the nine values the engine writes when
// the host terminates it, and what it makes of them when the host initialises it next time.
#include "EngineFixture.h"

#include "base/MissingValue.h"
#include "host/api/IKymoPreferenceKey.h"
#include "host/api/IKymoPreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace KymoRecurra;

namespace {

using ScheduleFakes::TextOf;
using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

class FakeKey final : public IKymoPreferenceKey {
public:
    explicit FakeKey(Pairs values) : mValues(std::move(values)) {}
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE NextValue(IVYRString** name, IVYRString** value) override
    {
        *name = *value = nullptr;
        if (mNext == mValues.size())
            return S_FALSE;
        *name = ScheduleFakes::NewString(mValues[mNext].first);
        *value = ScheduleFakes::NewString(mValues[mNext].second);
        ++mNext;
        return S_OK;
    }

private:
    Pairs mValues;
    std::size_t mNext = 0;
};

// One key, "vyr\Recurra", when `values` is set; every write is noted in order.
class FakeStore final : public IKymoPreferenceStore {
public:
    std::optional<Pairs> values;
    Pairs written;
    std::vector<std::u16string> opened;
    std::vector<std::unique_ptr<FakeKey>> keys;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE WriteValue(IVYRString* path, IVYRString* text) override
    {
        written.emplace_back(TextOf(path), TextOf(text));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OpenKey(IVYRString* path, IKymoPreferenceKey** key) override
    {
        opened.push_back(TextOf(path));
        *key = nullptr;
        if (!values || opened.back() != u"vyr\\Recurra")
            return E_FAIL;
        keys.push_back(std::make_unique<FakeKey>(*values));
        keys.back()->AddRef();
        *key = keys.back().get();
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10)
    // clang-format on
};

class PreferencesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        app.store = &store;
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        EXPECT_EQ(store.references, 0);
        for (const auto& key : store.keys)
            EXPECT_EQ(key->references, 0);
    }

    FakeStore store;
};

TEST_F(PreferencesTest, WithoutAStoreNothingIsReadOrWritten)
{
    app.store = nullptr;
    engine->mHostApp = &app;
    app.AddRef();
    EXPECT_FALSE(engine->ReadGlobalSettings());
    EXPECT_FALSE(engine->WriteGlobalSettings());
}

TEST_F(PreferencesTest, AFirstRunWithoutTheKeyKeepsTheDefaults)
{
    Initialize();
    EXPECT_EQ(store.opened, std::vector<std::u16string>{u"vyr\\Recurra"});
    const SchedSettingsEntry defaults;
    for (const SchedSettingsEntry& record : engine->mEntries) {
        EXPECT_EQ(record.mRecordTime.mSeconds, 300.0);
        EXPECT_EQ(record.mRecordTime.mUnit, kTimeUnitMinutes);
        EXPECT_EQ(record.mEveryTime.mSeconds, 3600.0);
        EXPECT_EQ(record.mFromTime.mSeconds, 32400.0);
        EXPECT_EQ(record.mFromTime.mUtcOffset, defaults.mFromTime.mUtcOffset);
        EXPECT_EQ(record.mToTime.mSeconds, 61200.0);
        EXPECT_TRUE(record.mEveryDay);
        EXPECT_EQ(record.mForDays, 1);
    }
}

TEST_F(PreferencesTest, TheCurrentRecordIsWrittenAsNineTextsInOrder)
{
    Initialize();
    engine->mHwType = kHwTypeSXStim;
    SchedSettingsEntry& current = engine->mEntries[kHwTypeSXStim];
    current.mRecordTime = TimeUnitsValue(123456.7, kTimeUnitHours);
    current.mEveryTime = TimeUnitsValue(86400.0, kTimeUnitSeconds);
    current.mFromOn = true;
    current.mFromTime.mSeconds = 30600.0;
    current.mToTime.mSeconds = 99000.25;
    current.mEveryDay = false;
    current.mForDays = 12;
    engine->mEntries[kHwTypeNone].mRecordTime.mSeconds = 1.0; // not the current record

    ASSERT_EQ(engine->Terminate(), S_OK);
    const Pairs expected = {
        {u"vyr\\Recurra\\recordunits", u"123457"},
        {u"vyr\\Recurra\\record", u"4"},
        {u"vyr\\Recurra\\every", u"86400"},
        {u"vyr\\Recurra\\everyunits", u"2"},
        {u"vyr\\Recurra\\from", u"1"},
        {u"vyr\\Recurra\\start", u"30600"},
        {u"vyr\\Recurra\\end", u"99000.2"},
        {u"vyr\\Recurra\\everyday", u"0"},
        {u"vyr\\Recurra\\fordays", u"12"},
    };
    EXPECT_EQ(store.written, expected);
}

TEST_F(PreferencesTest, WhatWasWrittenReadsBackIntoAllThreeRecordsEachKeepingItsTag)
{
    Initialize();
    engine->mHwType = kHwTypeTRPod;
    SchedSettingsEntry& current = engine->mEntries[kHwTypeTRPod];
    current.mRecordTime = TimeUnitsValue(123456.7, kTimeUnitHours);
    current.mEveryTime = TimeUnitsValue(200000.0, kTimeUnitMinutes);
    current.mFromOn = true;
    current.mFromTime.mSeconds = 28800.0;
    current.mToTime.mSeconds = 64800.0;
    current.mEveryDay = false;
    current.mForDays = 7;
    ASSERT_EQ(engine->Terminate(), S_OK);

    // The next run of the host: a new engine whose current record is another one, with rows
    // and options of its own that every record takes.
    engine = std::make_unique<KymoSchedGlobal>();
    engine->mHwType = kHwTypeSXStim;
    for (std::size_t i = 0; i < engine->mEntries.size(); ++i)
        engine->mEntries[i].mHwType = static_cast<std::int32_t>(i);
    SchedSettingsEntry& next = engine->mEntries[kHwTypeSXStim];
    next.mFiles[2].mSelected = true;
    next.mFiles[2].mPath = VYR::String(u"C:\\data\\rat3.vyrkym");
    next.mAutosave = true;
    next.mBaselineVolts = 5.0;
    engine->mEntries[kHwTypeNone].mFiles[0].mPath = VYR::String(u"C:\\data\\other.vyrkym");
    Pairs named;
    for (const auto& [path, text] : store.written)
        named.emplace_back(path.substr(path.rfind(u'\\') + 1), text);
    store.values = named;
    Initialize();

    for (std::size_t i = 0; i < engine->mEntries.size(); ++i) {
        SCOPED_TRACE(i);
        const SchedSettingsEntry& record = engine->mEntries[i];
        EXPECT_EQ(record.mHwType, static_cast<std::int32_t>(i));
        EXPECT_EQ(record.mRecordTime.mSeconds, 123457.0);
        EXPECT_EQ(record.mRecordTime.mUnit, kTimeUnitHours);
        EXPECT_EQ(record.mEveryTime.mSeconds, 200000.0);
        EXPECT_EQ(record.mEveryTime.mUnit, kTimeUnitMinutes);
        EXPECT_TRUE(record.mFromOn);
        EXPECT_EQ(record.mFromTime.mSeconds, 28800.0);
        EXPECT_EQ(record.mToTime.mSeconds, 64800.0);
        // Only the time of day was stored.
        EXPECT_TRUE(VYR::IsMissingValue(record.mFromTime.mUtcOffset));
        EXPECT_TRUE(VYR::IsMissingValue(record.mToTime.mUtcOffset));
        EXPECT_FALSE(record.mEveryDay);
        EXPECT_EQ(record.mForDays, 7);
        EXPECT_TRUE(record.mAutosave);
        EXPECT_EQ(record.mBaselineVolts, 5.0);
        EXPECT_TRUE(record.mFiles[2].mSelected);
        EXPECT_EQ(record.mFiles[2].mPath, VYR::String(u"C:\\data\\rat3.vyrkym"));
        EXPECT_TRUE(record.mFiles[0].mPath.IsEmpty());
    }
}

// Each case reads one value over a record whose fields all differ from the defaults, so that a
// value read as the default cannot pass for one left alone.
TEST_F(PreferencesTest, EachTextIsReadIntoItsFieldAndWhatTheDialogWouldRefuseReadsAsTheDefault)
{
    using Record = SchedSettingsEntry;
    struct Case {
        const char16_t* name;
        std::u16string_view text;
        std::function<double(const Record&)> field;
        double expected;
    };
    auto recordSeconds = [](const Record& r) { return r.mRecordTime.mSeconds; };
    auto recordUnit = [](const Record& r) { return double(r.mRecordTime.mUnit); };
    auto everySeconds = [](const Record& r) { return r.mEveryTime.mSeconds; };
    auto everyUnit = [](const Record& r) { return double(r.mEveryTime.mUnit); };
    auto fromOn = [](const Record& r) { return double(r.mFromOn); };
    auto start = [](const Record& r) { return r.mFromTime.mSeconds; };
    auto end = [](const Record& r) { return r.mToTime.mSeconds; };
    auto everyDay = [](const Record& r) { return double(r.mEveryDay); };
    auto forDays = [](const Record& r) { return double(r.mForDays); };
    const Case cases[] = {
        // The seconds of a recording: 1 s to 7 days.
        {u"recordunits", u"  12.5 ", recordSeconds, 12.5}, // blanks around the number are no text
        {u"recordunits", u"1e3", recordSeconds, 1000.0},
        {u"RecordUnits", u"42", recordSeconds, 42.0}, // names compare as the store's paths do
        {u"recordunits", u"1", recordSeconds, 1.0},
        {u"recordunits", u"604800", recordSeconds, 604800.0},
        {u"recordunits", u"0.5", recordSeconds, 300.0},
        {u"recordunits", u"0", recordSeconds, 300.0},
        {u"recordunits", u"-5", recordSeconds, 300.0},
        {u"recordunits", u"604801", recordSeconds, 300.0},
        {u"recordunits", u"1e308", recordSeconds, 300.0},
        {u"recordunits", u"1e400", recordSeconds, 300.0}, // beyond a double
        {u"recordunits", u"nan", recordSeconds, 300.0},
        {u"recordunits", u"inf", recordSeconds, 300.0},
        {u"recordunits", u"abc", recordSeconds, 300.0},
        {u"recordunits", u"12.5 s", recordSeconds, 300.0}, // a number with more after it
        {u"recordunits", u"", recordSeconds, 300.0},
        // Its unit: 0 to 6.
        {u"record", u"0", recordUnit, 0.0},
        {u"record", u"6", recordUnit, 6.0},
        {u"record", u"7", recordUnit, 3.0},
        {u"record", u"-1", recordUnit, 3.0},
        {u"record", u"4294967298", recordUnit, 3.0}, // 2 once cut to 32 bits
        {u"record", u"2.5", recordUnit, 3.0},
        {u"record", u"x", recordUnit, 3.0},
        // The every time and its unit alike.
        {u"every", u"86400", everySeconds, 86400.0},
        {u"every", u"0", everySeconds, 3600.0},
        {u"every", u"-3600", everySeconds, 3600.0},
        {u"every", u"1e7", everySeconds, 3600.0},
        {u"every", u"-nan", everySeconds, 3600.0},
        {u"every", u"\u0663", everySeconds, 3600.0}, // digits beyond ASCII are no number
        {u"everyunits", u"5", everyUnit, 5.0},
        {u"everyunits", u"9", everyUnit, 3.0},
        {u"everyunits", u"", everyUnit, 3.0},
        // The window: on or off, and its times of day (the end up to a day after its start).
        {u"from", u"0", fromOn, 0.0},
        {u"from", u"1", fromOn, 1.0},
        {u"from", u"2", fromOn, 0.0},
        {u"from", u"yes", fromOn, 0.0},
        {u"start", u"0", start, 0.0},
        {u"start", u"5400", start, 5400.0},
        {u"start", u"-60", start, 32400.0},
        {u"start", u"86400", start, 32400.0},
        {u"start", u"nan", start, 32400.0},
        {u"end", u"3600", end, 3600.0},
        {u"end", u"86400", end, 86400.0}, // a whole day from the start at midnight
        {u"end", u"0", end, 61200.0},
        {u"end", u"-3600", end, 61200.0},
        {u"end", u"172800", end, 61200.0},
        {u"end", u"inf", end, 61200.0},
        {u"end", u"9:00", end, 61200.0},
        // Every day, or a number of days: 1 to 30.
        {u"everyday", u"1", everyDay, 1.0},
        {u"everyday", u"0", everyDay, 0.0},
        {u"everyday", u"true", everyDay, 1.0},
        {u"fordays", u"30", forDays, 30.0},
        {u"fordays", u"0", forDays, 1.0},
        {u"fordays", u"-2", forDays, 1.0},
        {u"fordays", u"31", forDays, 1.0},
        {u"fordays", u"99999999999", forDays, 1.0},
        {u"fordays", u"7 days", forDays, 1.0},
        {u"fordays", u"", forDays, 1.0},
        // An unknown name changes nothing.
        {u"recordunitsx", u"7", recordSeconds, 45.0},
        {u"vyr", u"7", recordSeconds, 45.0},
    };
    Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        engine->mEntries.assign(3, SchedSettingsEntry());
        SchedSettingsEntry& current = engine->mEntries[0];
        current.mRecordTime = TimeUnitsValue(45.0, kTimeUnitSeconds);
        current.mEveryTime = TimeUnitsValue(7200.0, kTimeUnitHours);
        current.mFromOn = true;
        current.mFromTime.mSeconds = 0.0;
        current.mToTime.mSeconds = 86400.0;
        current.mEveryDay = false;
        current.mForDays = 5;
        store.values = Pairs{{c.name, std::u16string(c.text)}};
        ASSERT_TRUE(engine->ReadGlobalSettings());
        EXPECT_EQ(c.field(engine->mEntries[0]), c.expected);
        EXPECT_EQ(c.field(engine->mEntries[2]), c.expected);
    }
}

// The two times of the window are checked as a pair too, in whatever order the store gives them:
// a pair that makes no window reads as the default window.
TEST_F(PreferencesTest, WindowTimesThatMakeNoWindowTogetherReadAsTheDefaultWindow)
{
    struct Case {
        const char16_t* start;
        const char16_t* end;
        double expectedStart;
        double expectedEnd;
    };
    const Case cases[] = {
        {u"28800", u"64800", 28800.0, 64800.0},     // 08:00 to 18:00
        {u"79200", u"108000", 79200.0, 108000.0},   // 22:00 to 06:00 the next day
        {u"28800", u"115200", 28800.0, 115200.0},   // a whole day
        {u"28800", u"115260", 32400.0, 61200.0},    // more than a day
        {u"79200", u"21600", 32400.0, 61200.0},     // an end before its start
        {u"28800", u"28800", 32400.0, 61200.0},     // an end at its start
        {u"79200", u"garbage", 32400.0, 61200.0},   // the default end is before 22:00
        {u"garbage", u"108000", 32400.0, 108000.0}, // the default start to 06:00 the next day
        {u"-1", u"3600", 32400.0, 61200.0},         // the default start is after 01:00
        {u"28800", u"garbage", 28800.0, 61200.0},   // 08:00 to the default end
    };
    Initialize();
    for (const Case& c : cases) {
        for (bool endFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << (&c - cases) << (endFirst ? " end first" : " start first"));
            engine->mEntries.assign(3, SchedSettingsEntry());
            const std::pair<std::u16string, std::u16string> start{u"start", c.start};
            const std::pair<std::u16string, std::u16string> end{u"end", c.end};
            store.values = endFirst ? Pairs{end, start} : Pairs{start, end};
            ASSERT_TRUE(engine->ReadGlobalSettings());
            EXPECT_EQ(engine->mEntries[1].mFromTime.mSeconds, c.expectedStart);
            EXPECT_EQ(engine->mEntries[1].mToTime.mSeconds, c.expectedEnd);
        }
    }
}

} // namespace
