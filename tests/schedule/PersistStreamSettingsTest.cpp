// The schedule inside a data file: the stored bytes, what comes back from them, the older
// layouts, and damaged or short streams.
#include "schedule/PersistStreamSettings.h"
#include "base/BinStream.h"
#include "hostclient/RecurraGuids.h"
#include "platform/com/MemoryStream.h"
#include "platform/win32/Clock.h"
#include "schedule/KymoSchedGlobal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using KymoRecurra::PersistStreamSettings;

namespace {

using Bytes = std::vector<BYTE>;

// Little-endian values for streams of the older layouts and for damaged ones.
class StreamBuilder {
public:
    // Each call appends its bytes and returns the builder, so a chain of calls reads in stream
    // order. The values are copied as they lie in memory, which is little-endian on Windows.
    StreamBuilder& Long(LONG value) { return Raw(&value, 4); }
    StreamBuilder& Double(double value) { return Raw(&value, 8); }
    // Layout: a marker word for wide text, the number of units with the NUL, the same number
    // negated as a check word, then the units. "old" has count 4 and takes 12 + 8 = 20 bytes; an
    // empty text still stores its NUL and takes 14.
    StreamBuilder& String(const std::u16string& text)
    {
        const LONG count = static_cast<LONG>(text.size() + 1);
        Long(static_cast<LONG>(0x80000001u)).Long(count).Long(-count);
        // The count includes the terminator, which c_str() guarantees to be there after the text.
        return Raw(text.c_str(), static_cast<std::size_t>(count) * 2);
    }
    // Layout: version 1, the fill value for bits beyond the stored words, the word count, its
    // negation as a check, then the words. Two words take 16 + 8 = 24 bytes; without words only
    // the 16 bytes in front remain.
    StreamBuilder& Bitset(LONG fill, std::vector<DWORD> words)
    {
        Long(1).Long(fill).Long(static_cast<LONG>(words.size())).Long(-static_cast<LONG>(words.size()));
        for (DWORD word : words)
            Long(static_cast<LONG>(word));
        return *this;
    }
    // Seconds, unit, a status of 0 for valid, and the text. With an empty text this is 8 + 4 + 4 +
    // 14 = 30 bytes.
    StreamBuilder& Time(double seconds, LONG unit, const std::u16string& text)
    {
        return Double(seconds).Long(unit).Long(0).String(text);
    }
    Bytes bytes;

private:
    StreamBuilder& Raw(const void* data, std::size_t size)
    {
        const auto* from = static_cast<const BYTE*>(data);
        bytes.insert(bytes.end(), from, from + size);
        return *this;
    }
};

// Save and Load use the active rows and transmitters of the module's engine, not only the settings
// object. The fixture therefore sets those two lists aside, starts each test with empty ones and
// puts the old contents back, so that no test sees what another left.
class PersistStreamSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed at an hour ahead of UTC before any record is made, because default
        // window times carry the offset in force. The expected bytes contain it as -3600.
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 3, 5, 10, 0, 0), 3600);
        KymoRecurra::KymoSchedGlobal& engine = KymoRecurra::SchedGlobal();
        mSavedSlots = engine.mActiveSlots;
        mSavedTx = engine.mActiveTxNumbers;
        engine.mActiveSlots.clear();
        engine.mActiveTxNumbers.clear();
        settings = new PersistStreamSettings(nullptr);
        // The test's own reference, given back in TearDown.
        settings->AddRef();
    }
    void TearDown() override
    {
        settings->Release();
        KymoRecurra::KymoSchedGlobal& engine = KymoRecurra::SchedGlobal();
        engine.mActiveSlots = mSavedSlots;
        engine.mActiveTxNumbers = mSavedTx;
        PlatformClock::UseReal();
    }

    // Saves into a new stream and answers its bytes.
    Bytes Saved(PersistStreamSettings& from, MemoryStream** kept = nullptr)
    {
        MemoryStream* stream = MemoryStream::Create();
        // TRUE asks Save to clear the dirty flag as well, so settings passed through here are
        // clean afterwards.
        EXPECT_EQ(from.Save(stream, TRUE), S_OK);
        Bytes bytes = stream->Bytes();
        // With `kept` the stream's reference goes to the caller, who can look at its events and
        // must release it. Otherwise it ends here, after the bytes were copied.
        if (kept != nullptr)
            *kept = stream;
        else
            stream->Release();
        return bytes;
    }
    // Loads into the fixture's settings object, so several loads in one test follow each other on
    // the same object. The stream is opened for reading only.
    HRESULT Load(const Bytes& bytes)
    {
        MemoryStream* stream = MemoryStream::Create(bytes, STGM_READ);
        const HRESULT result = settings->Load(stream);
        stream->Release();
        return result;
    }

    // These two return references into the module's engine: assigning to them prepares what the
    // next Save writes, and reading them shows what the last Load left there.
    std::vector<std::int32_t>& ActiveSlots() { return KymoRecurra::SchedGlobal().mActiveSlots; }
    std::vector<std::int32_t>& ActiveTx() { return KymoRecurra::SchedGlobal().mActiveTxNumbers; }

    PersistStreamSettings* settings = nullptr;

private:
    std::vector<std::int32_t> mSavedSlots;
    std::vector<std::int32_t> mSavedTx;
};

// The header of a stream with one record, the engine's active rows 2 and 5 on transmitters 3
// and 7, then one default record: 300 s every 3600 s in minutes, 09:00 to 17:00 at UTC+1.
// clang-format off
const Bytes kOneDefaultRecord = {
    0xAA, 0xAA, 0x15, 0x55, // header word, binary format 21
    0x07, 0x00, 0x00, 0x00, // settings format 7
    0x00, 0x00, 0x00, 0x00, // monitor mode
    0x01, 0x00, 0x00, 0x00, // constant 1
    0x01, 0x00, 0x00, 0x00, // one record
    0x00, 0x00, 0x00, 0x00, // selected record 0
    0x02, 0x00, 0x00, 0x00, // two active rows
    0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, // their transmitters
    // the record
    0x00, 0x00, 0x00, 0x00,                         // hardware type
    0x01, 0x00, 0x00, 0x80, 0x1C, 0x00, 0x00, 0x00, // summary: wide, 28 units with the NUL
    0xE4, 0xFF, 0xFF, 0xFF,                         // minus 28
    'R', 0, 'e', 0, 'c', 0, 'o', 0, 'r', 0, 'd', 0, ' ', 0, '%', 0, '1', 0, ' ', 0, '%', 0, '2', 0, ' ', 0, 'e', 0,
    'v', 0, 'e', 0, 'r', 0, 'y', 0, ' ', 0, '%', 0, '3', 0, ' ', 0, '%', 0, '4', 0, ' ', 0, '%', 0, '5', 0, 0, 0,
    0x00, 0x00, 0x00, 0x00,                         // baseline off
    0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x0A, 0x40, // 3.3 V
    0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x72, 0x40, // record 300 s
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // minutes, valid
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, // no text
    0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xAC, 0x40, // every 3600 s
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // minutes, valid
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, // no text
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // gap
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // cycle span
    0x00, 0x00, 0x00, 0x00,                         // window off
    0x00, 0x00, 0x00, 0x00, 0x00, 0xA4, 0xDF, 0x40, // from 09:00
    0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xAC, 0xC0, // UTC - local = -3600 s
    0x00, 0x00, 0x00, 0x00, 0x00, 0xE2, 0xED, 0x40, // to 17:00
    0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xAC, 0xC0, //
    0x01, 0x00, 0x00, 0x00,                         // every day
    0x01, 0x00, 0x00, 0x00,                         // one day
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // no autosave, no comments
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // no forced end, no single-document recording
    0x01, 0x00, 0x00, 0x00,                         // transmitters always active
    0x00, 0x00, 0x00, 0x00,                         // reserved
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // bit set version 1, no fill
    0x02, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, // two words
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0xFF, 0xFF, 0xFF, 0xFF,                         // spare value -1
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // rows not selected
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // transmitters 0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    // eight empty paths
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
};
// clang-format on

// A record with every field away from its default.
SchedSettingsEntry ChangedEntry(std::int32_t tag)
{
    SchedSettingsEntry entry(static_cast<TSchedHwType>(tag));
    entry.mSummary = u"Record 2 minutes every 10 minutes";
    entry.mBaselineOn = true;
    entry.mBaselineVolts = 0.25;
    // A time whose text could not be read keeps its status and the text "2x" next to the number,
    // so all four parts have to survive the round trip.
    entry.mRecordTime = TimeUnitsValue(120.0, kTimeUnitSeconds, kTimeValueBadText, VYR::String(u"2x"));
    entry.mEveryTime = TimeUnitsValue(600.0, kTimeUnitClockMinSec);
    entry.mGap = 360.0;
    entry.mCycleSpan = 120.0;
    entry.mFromOn = true;
    // The offset differs from the -3600 of the fixture's clock, so a loader that filled in the
    // current offset instead of the stored one would be noticed.
    entry.mFromTime = VYR::LocalTime(8 * 3600.0, -7200.0);
    // 26 hours means 02:00 on the following day: a window past midnight is kept as more than 86400
    // seconds and must not be wrapped.
    entry.mToTime = VYR::LocalTime(26 * 3600.0, -7200.0);
    entry.mEveryDay = false;
    entry.mForDays = 12;
    entry.mAutosave = true;
    entry.mAddComments = true;
    entry.mForceEndTime = true;
    entry.mSingleDocRecording = true;
    entry.mTxAlwaysActive = false;
    entry.mShowFullPath = true;
    *entry.mTxBitset.WordAt(2) = 0x81;
    entry.mSpareValue = 44;
    // Rows 2 and 5 with transmitters 3 and 7 match the active lists that the round-trip test sets,
    // so the lists rebuilt by Load can be compared with them.
    entry.mFiles[2] = {true, 3, VYR::String(u"D:\\rats\\rat3.vyrkym")};
    entry.mFiles[5] = {true, 7, VYR::String(u"\\\\lab\\share\\rat7.vyrkym")};
    // A transmitter on a row that is not selected: the number is stored for each row, selected or
    // not.
    entry.mFiles[6].mTxNumber = 11;
    return entry;
}

// Compares field by field and exactly, since stored doubles must come back unchanged.
// SchedRecordsEqual would not do here: it has a tolerance and passes over units, paths and UTC
// offsets. mShowFullPath is left to the caller because it is not part of the stream.
void ExpectSameRecord(const SchedSettingsEntry& actual, const SchedSettingsEntry& expected)
{
    EXPECT_EQ(actual.mHwType, expected.mHwType);
    EXPECT_EQ(actual.mSummary, expected.mSummary);
    EXPECT_EQ(actual.mBaselineOn, expected.mBaselineOn);
    EXPECT_EQ(actual.mBaselineVolts, expected.mBaselineVolts);
    // The pairs hold pointers, so both time values go through the same checks without being
    // copied.
    for (auto [got, want] :
         {std::pair{&actual.mRecordTime, &expected.mRecordTime}, std::pair{&actual.mEveryTime, &expected.mEveryTime}}) {
        EXPECT_EQ(got->mSeconds, want->mSeconds);
        EXPECT_EQ(got->mUnit, want->mUnit);
        EXPECT_EQ(got->mStatus, want->mStatus);
        EXPECT_EQ(got->mText, want->mText);
    }
    EXPECT_EQ(actual.mGap, expected.mGap);
    EXPECT_EQ(actual.mCycleSpan, expected.mCycleSpan);
    EXPECT_EQ(actual.mFromOn, expected.mFromOn);
    EXPECT_EQ(actual.mFromTime.mSeconds, expected.mFromTime.mSeconds);
    EXPECT_EQ(actual.mFromTime.mUtcOffset, expected.mFromTime.mUtcOffset);
    EXPECT_EQ(actual.mToTime.mSeconds, expected.mToTime.mSeconds);
    EXPECT_EQ(actual.mToTime.mUtcOffset, expected.mToTime.mUtcOffset);
    EXPECT_EQ(actual.mEveryDay, expected.mEveryDay);
    EXPECT_EQ(actual.mForDays, expected.mForDays);
    EXPECT_EQ(actual.mAutosave, expected.mAutosave);
    EXPECT_EQ(actual.mAddComments, expected.mAddComments);
    EXPECT_EQ(actual.mForceEndTime, expected.mForceEndTime);
    EXPECT_EQ(actual.mSingleDocRecording, expected.mSingleDocRecording);
    EXPECT_EQ(actual.mTxAlwaysActive, expected.mTxAlwaysActive);
    EXPECT_TRUE(actual.mTxBitset == expected.mTxBitset);
    EXPECT_EQ(actual.mSpareValue, expected.mSpareValue);
    for (std::size_t row = 0; row < SchedSettings::kFileCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(actual.mFiles[row].mSelected, expected.mFiles[row].mSelected);
        EXPECT_EQ(actual.mFiles[row].mTxNumber, expected.mFiles[row].mTxNumber);
        EXPECT_EQ(actual.mFiles[row].mPath, expected.mFiles[row].mPath);
    }
}

// A record of versions 4 to 7, field by field; the version decides which fields are there.
void AddRecord(StreamBuilder& stream, LONG version, const std::u16string& summary, const std::u16string& path)
{
    // Hardware type 1, the summary, baseline off at 3.3 V, then 60 s of recording every 600 s.
    stream.Long(1).String(summary).Long(0).Double(3.3).Time(60.0, 2, u"").Time(600.0, 2, u"");
    // Gap and cycle span 0, the window on, from 09:00 (32400 s) to 17:00 (61200 s), each followed
    // by a UTC offset of 0.
    stream.Double(0).Double(0).Long(1).Double(32400).Double(0).Double(61200).Double(0);
    // Every day, one day, autosave on, comments on, no forced end.
    stream.Long(1).Long(1).Long(1).Long(1).Long(0);
    // From version 5 the single-document flag follows. It is written as 1, the opposite of what a
    // version 4 record comes back with, so the two cases can be told apart.
    if (version >= 5)
        stream.Long(1);
    // From version 7 the "transmitters always active" flag follows. It is written as 0 because
    // records without it load as true.
    if (version >= 7)
        stream.Long(0);
    // The reserved word, an empty bit set of two words and the spare value -1.
    stream.Long(0).Bitset(0, {0, 0}).Long(-1);
    // Only row 1 is selected. All eight selections come first and then all eight transmitter
    // numbers, not row by row.
    for (int row = 0; row < 8; ++row)
        stream.Long(row == 1 ? 1 : 0);
    for (int row = 0; row < 8; ++row)
        stream.Long(row == 1 ? 9 : 0);
    // Paths exist from version 6 on; an earlier record ends with the transmitter numbers.
    if (version >= 6) {
        for (int row = 0; row < 8; ++row)
            stream.String(row == 1 ? path : u"");
    }
}

// Seven words, 28 bytes: header word, version, monitor mode, the constant 1, the record count at
// offset 16, the selected record and the active count at offset 24. The damage cases below
// overwrite the words at 16 and 24, so the order here matters to them.
StreamBuilder CurrentHeader(LONG version, LONG records, LONG selected = 0)
{
    StreamBuilder stream;
    // Stored little-endian, 0x5515AAAA gives the bytes AA AA 15 55 that begin the expected stream
    // above.
    stream.Long(0x5515AAAA).Long(version).Long(0).Long(1).Long(records).Long(selected).Long(0);
    return stream;
}

// One record of the oldest layouts: its selection is a mask (version 2) or a bit set (3).
void AddOldRecord(StreamBuilder& stream, LONG version, LONG fill, std::vector<DWORD> selection)
{
    // The selection comes ahead of the summary in these layouts. Version 2 stores it as one plain
    // word and uses only the first element, which must exist; version 3 stores a whole bit set and
    // accepts an empty one.
    stream.Long(1);
    if (version == 2)
        stream.Long(static_cast<LONG>(selection.at(0)));
    else
        stream.Bitset(fill, std::move(selection));
    // Summary, 30 s of recording, every 300 s, gap 0, cycle span 30, spare value 5 and the window
    // switched on. The day count and the options of later layouts have no place here, so they have
    // to come from the defaults.
    stream.String(u"old").Time(30.0, 2, u"").Time(300.0, 3, u"").Double(0).Double(30).Long(5).Long(1);
    // The window from 08:00 to 16:00, each time with a UTC offset of 0.
    stream.Double(28800).Double(0).Double(57600).Double(0);
}

// Nine words, two more than in the later layouts. The monitor mode is the sixth word and the
// record count the seventh.
StreamBuilder OldHeader(LONG version, LONG monitor, LONG records)
{
    StreamBuilder stream;
    stream.Long(0x5515AAAA).Long(version).Long(0).Long(0).Long(0).Long(monitor).Long(records).Long(0).Long(0);
    return stream;
}

TEST_F(PersistStreamSettingsTest, SaveWritesTheHeaderAndEachRecordByteForByte)
{
    settings->AppendDefaultEntries();
    // The defaults are three records, one for each hardware type; only the first is kept for the
    // byte comparison.
    settings->mEntries.resize(1);
    // The header stores the transmitters 3 and 7 but not the row numbers 2 and 5, which do not
    // appear in the expected bytes.
    ActiveSlots() = {2, 5};
    ActiveTx() = {3, 7};

    EXPECT_EQ(Saved(*settings), kOneDefaultRecord);

    // Three default records: 1324 bytes, handed to the stream 1024 at a time.
    settings->mEntries.clear();
    settings->AppendDefaultEntries();
    ActiveSlots().clear();
    ActiveTx().clear();
    MemoryStream* stream = nullptr;
    const Bytes three = Saved(*settings, &stream);
    // With no active rows the header has 28 bytes, and a default record has 432 with its 28-unit
    // summary: 28 + 3 * 432 = 1324.
    EXPECT_EQ(three.size(), 1324u);
    std::vector<LONGLONG> writes;
    // The size of each write is recorded in order. 1324 bytes make one full block of 1024 and a
    // remainder of 300, which has to be flushed at the end or the last record would be cut.
    for (const StreamEvent& event : stream->Events(StreamEvent::Kind::Write)) {
        writes.push_back(event.argument);
        EXPECT_EQ(event.code, S_OK);
    }
    EXPECT_EQ(writes, (std::vector<LONGLONG>{1024, 300}));
    stream->Release();
}

TEST_F(PersistStreamSettingsTest, WhatIsSavedLoadsBackWithTheSelectedRecordsActiveRows)
{
    // Three records that differ only in their hardware type, so a mix-up of their order would
    // show.
    settings->mEntries = {ChangedEntry(0), ChangedEntry(1), ChangedEntry(2)};
    settings->mEntries[0].mFiles[5].mSelected = false; // the unselected records' rows do not count
    settings->mMonitorMode = true;
    // Record 1 still has rows 2 and 5 selected, while record 0 has lost row 5. Active rows taken
    // from the wrong record would be {2}.
    settings->mSelectedEntry = 1;
    ActiveSlots() = {2, 5};
    ActiveTx() = {3, 7};
    const Bytes bytes = Saved(*settings);
    // Emptied between saving and loading, so that the lists found afterwards can only come from
    // Load.
    ActiveSlots().clear();
    ActiveTx().clear();

    // A fresh object, so nothing can be left over from the one that was saved.
    PersistStreamSettings* loaded = new PersistStreamSettings(nullptr);
    loaded->AddRef();
    MemoryStream* stream = MemoryStream::Create(bytes, STGM_READ);
    EXPECT_EQ(loaded->Load(stream), S_OK);
    stream->Release();

    EXPECT_TRUE(loaded->mLoaded);
    EXPECT_EQ(loaded->IsDirty(), S_FALSE);
    EXPECT_TRUE(loaded->mMonitorMode);
    EXPECT_EQ(loaded->mSelectedEntry, 1);
    ASSERT_EQ(loaded->mEntries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SchedSettingsEntry expected = settings->mEntries[i];
        // ChangedEntry sets this flag, but the stream does not carry it, so a loaded record has
        // the default.
        expected.mShowFullPath = false;
        ExpectSameRecord(loaded->mEntries[i], expected);
        EXPECT_FALSE(loaded->mEntries[i].mShowFullPath); // never stored
    }
    // The row numbers are not in the header. Load gets them from the selected rows of the selected
    // record, together with their transmitters.
    EXPECT_EQ(ActiveSlots(), (std::vector<std::int32_t>{2, 5}));
    EXPECT_EQ(ActiveTx(), (std::vector<std::int32_t>{3, 7}));
    // Loading again gives the same bytes.
    EXPECT_EQ(Saved(*loaded), bytes);
    loaded->Release();
}

TEST_F(PersistStreamSettingsTest, EarlierFormatVersionsLoadWithDefaultsForWhatTheyLack)
{
    struct Case {
        LONG version;
        bool singleDocRecording;
        bool txAlwaysActive;
        std::u16string path;
    };
    // Each row tells which fields the version has. The stream holds 1 for single-document
    // recording, 0 for always active and a path, so {4, false, true, ""} means that all three came
    // from defaults, and version 7 is the first to give all three as stored.
    const Case cases[] = {
        {4, false, true, u""},
        {5, true, true, u""},
        {6, true, true, u"C:\\rat.vyrkym"},
        {7, true, false, u"C:\\rat.vyrkym"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Two records with the second one selected. The header gives an active count of 0.
        StreamBuilder stream = CurrentHeader(c.version, 2, 1);
        AddRecord(stream, c.version, u"first", u"C:\\rat.vyrkym");
        AddRecord(stream, c.version, u"second", u"C:\\rat.vyrkym");
        // A leftover row that Load must replace, not add to.
        ActiveSlots() = {7};
        EXPECT_EQ(Load(stream.bytes), S_OK);
        ASSERT_EQ(settings->mEntries.size(), 2u);
        // The second record is the one checked: if the reader took one field too many or too few
        // for the version, everything after the first record would be shifted.
        const SchedSettingsEntry& entry = settings->mEntries[1];
        EXPECT_EQ(std::u16string(entry.mSummary.View()), u"second");
        EXPECT_EQ(entry.mRecordTime.mSeconds, 60.0);
        EXPECT_TRUE(entry.mAutosave);
        EXPECT_EQ(entry.mSingleDocRecording, c.singleDocRecording);
        EXPECT_EQ(entry.mTxAlwaysActive, c.txAlwaysActive);
        EXPECT_EQ(std::u16string(entry.mFiles[1].mPath.View()), c.path);
        // Row 1 with transmitter 9, taken from the record's own rows although the header counts no
        // active ones.
        EXPECT_EQ(ActiveSlots(), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(ActiveTx(), (std::vector<std::int32_t>{9}));
    }
}

TEST_F(PersistStreamSettingsTest, TheOldestLayoutsTurnTheTransmitterSelectionIntoRows)
{
    struct Case {
        const char* name;
        LONG version;
        LONG fill;
        std::vector<DWORD> selection;
        std::vector<std::int32_t> tx;
    };
    // 0x15 has bits 0, 2 and 4. A second word of 0x80000001 gives 32 + 0 and 32 + 31. There are
    // only eight rows, so a full word yields just transmitters 0 to 7. With fill, bits beyond the
    // stored words count as set: 0x3 gives 0 and 1, skips the clear bits up to 31 and goes on with
    // 32 to 37.
    const Case cases[] = {
        {"version 2 mask 0x15", 2, 0, {0x15}, {0, 2, 4}},
        {"version 3 set, no fill", 3, 0, {0, 0x80000001u}, {32, 63}},
        {"version 3 all, filled", 3, 1, {0xFFFFFFFFu}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"version 3 fill beyond one word", 3, 1, {0x3}, {0, 1, 32, 33, 34, 35, 36, 37}},
        {"version 3 fill without words", 3, 1, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Monitor mode on and one stored record.
        StreamBuilder stream = OldHeader(c.version, 1, 1);
        AddOldRecord(stream, c.version, c.fill, c.selection);
        EXPECT_EQ(Load(stream.bytes), S_OK);

        EXPECT_TRUE(settings->mMonitorMode);
        EXPECT_EQ(settings->mSelectedEntry, 1);
        ASSERT_EQ(settings->mEntries.size(), 2u); // each record twice
        for (const SchedSettingsEntry& entry : settings->mEntries) {
            std::vector<std::int32_t> tx;
            // Collects the transmitters of the selected rows in row order, for both copies of the
            // record.
            for (std::size_t row = 0; row < SchedSettings::kFileCount; ++row) {
                if (entry.mFiles[row].mSelected) {
                    // The row number must equal the number of rows found so far, which fails as
                    // soon as there is a gap between selected rows.
                    EXPECT_EQ(row, tx.size()); // rows are filled from the first one
                    tx.push_back(entry.mFiles[row].mTxNumber);
                }
            }
            EXPECT_EQ(tx, c.tx);
            EXPECT_EQ(std::u16string(entry.mSummary.View()), u"old");
            EXPECT_EQ(entry.mCycleSpan, 30.0);
            EXPECT_EQ(entry.mSpareValue, 5);
            EXPECT_TRUE(entry.mFromOn);
            EXPECT_EQ(entry.mToTime.mSeconds, 57600.0);
            EXPECT_EQ(entry.mForDays, 1); // not in this layout
        }
        // The engine's active lists follow the same selection, with one row for each transmitter.
        EXPECT_EQ(ActiveTx(), c.tx);
        EXPECT_EQ(ActiveSlots().size(), c.tx.size());
    }
}

TEST_F(PersistStreamSettingsTest, DamagedOrShortStreamsKeepWhatWasReadWholeAndNeverLeaveTheFileEmpty)
{
    StreamBuilder three = CurrentHeader(7, 3);
    for (int i = 0; i < 3; ++i)
        AddRecord(three, 7, u"kept", u"");
    // Three equal records of 386 bytes each behind the 28-byte header, 1186 bytes in all.
    const Bytes whole = three.bytes;
    const std::size_t header = CurrentHeader(7, 0).bytes.size();
    // Exact only because the three records have the same summary and paths and therefore the same
    // length.
    const std::size_t record = (whole.size() - header) / 3;

    // Keeps the first `size` bytes, as if the stream had ended there.
    auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + static_cast<long>(size)); };
    // Overwrites four bytes in a copy, so each damage starts from the undamaged stream. memcpy is
    // used because an offset need not be aligned.
    auto changed = [&](std::size_t offset, LONG value) {
        Bytes bytes = whole;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    // The summary's check word inside the second record, and the bit set's version there.
    const std::size_t secondRecord = header + record;
    // Past the hardware type (4) and the marker and count of the summary (8): offset 426.
    const std::size_t secondCheck = secondRecord + 4 + 8;
    // Counted back from the record's end: the bit set (16 + 8), the spare value (4), the
    // selections and transmitters (64) and eight empty paths of 14 bytes, together 204. The bit
    // set then starts at 414 + 386 - 204 = 596, and its first word is the version.
    const std::size_t secondBitset = secondRecord + record - (16 + 8 + 4 + 64 + 8 * 14);

    struct Case {
        const char* name;
        Bytes bytes;
        HRESULT result;
        std::size_t records;
        const char16_t* firstSummary;
    };
    // Three outcomes: damage in the header gives the three default records, damage in a record
    // keeps the ones read before it, and an empty stream is no error and leaves no records. One
    // byte short loses the whole third record, since a part of a record is not kept. Running out
    // of bytes answers E_FAIL, an impossible count or check word kBinCorrupt, and a later bit set
    // version a code of its own.
    const Case cases[] = {
        {"whole", whole, S_OK, 3, u"kept"},
        {"empty", {}, S_OK, 0, nullptr},
        {"cut inside the header", cut(10), E_FAIL, 3, u"Record %1 %2 every %3 %4 %5"},
        {"cut inside the second record", cut(secondRecord + record / 2), E_FAIL, 1, u"kept"},
        {"one byte short", cut(whole.size() - 1), E_FAIL, 2, u"kept"},
        {"count far too large", changed(16, 0x7FFFFFFF), VYR::kBinCorrupt, 3, u"Record %1 %2 every %3 %4 %5"},
        {"count negative", changed(16, -3), VYR::kBinCorrupt, 3, u"Record %1 %2 every %3 %4 %5"},
        {"active count too large", changed(24, 1 << 30), VYR::kBinCorrupt, 3, u"Record %1 %2 every %3 %4 %5"},
        {"string check word wrong", changed(secondCheck, 5), VYR::kBinCorrupt, 1, u"kept"},
        {"bit set of a later version", changed(secondBitset, 2), VYR::kBinNewerVersion, 1, u"kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each load, so records left by the previous case cannot be taken for this
        // one's result.
        settings->mEntries.clear();
        EXPECT_EQ(Load(c.bytes), c.result);
        // Holds after a failed load too: the settings then have either the records that were kept
        // or the defaults.
        EXPECT_TRUE(settings->mLoaded);
        // Stops the test on a wrong count, because the next check reads the first record.
        ASSERT_EQ(settings->mEntries.size(), c.records);
        if (c.firstSummary != nullptr) {
            EXPECT_EQ(std::u16string(settings->mEntries[0].mSummary.View()), c.firstSummary);
        }
    }
}

TEST_F(PersistStreamSettingsTest, ASaveThatDoesNotReachTheStreamAnswersAFailure)
{
    settings->AppendDefaultEntries();
    struct Case {
        const char* name;
        ULONGLONG writeLimit;
        DWORD mode;
    };
    // The three records need 1324 bytes. With a limit of 1100 the first block of 1024 still fits
    // and only the final 300 fail, so Save must also report an error from its last flush. With a
    // limit of 0 the first block already fails.
    const Case cases[] = {
        {"the last bytes do not fit", 1100, STGM_READWRITE},
        {"nothing fits", 0, STGM_READWRITE},
        {"a stream that cannot be written", StreamFaults::kNoLimit, STGM_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream* stream = MemoryStream::Create({}, c.mode);
        // The limit has to be in place before Save, which writes its first block while it runs.
        stream->Faults().writeLimit = c.writeLimit;
        // Only failure as such is asked for, not a particular code.
        EXPECT_TRUE(FAILED(settings->Save(stream, TRUE)));
        stream->Release();
    }
}

TEST_F(PersistStreamSettingsTest, AnswersAsAPersistStreamOnly)
{
    // Non-null at the start, so that the null after the refused query is known to be written by
    // it.
    void* object = reinterpret_cast<void*>(1);
    // Refused although IPersistStream derives from IPersist: a caller has to ask for the stream
    // interface directly.
    EXPECT_EQ(settings->QueryInterface(IID_IPersist, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(settings->QueryInterface(IID_IPersistStream, &object), S_OK);
    EXPECT_EQ(object, static_cast<IPersistStream*>(settings));
    // Gives back the reference that the successful query added; the fixture's own one remains.
    settings->Release();

    CLSID clsid{};
    EXPECT_EQ(settings->GetClassID(&clsid), S_OK);
    // The class identifier is the module's GUID, not the engine's class GUID.
    EXPECT_EQ(clsid, KymoRecurra::RecurraGUID);
    ULARGE_INTEGER size{};
    EXPECT_EQ(settings->GetSizeMax(&size), E_NOTIMPL);

    settings->mDirty = true;
    EXPECT_EQ(settings->IsDirty(), S_OK);
    // Saved passes TRUE for clearing the flag, so a successful save turns the answer from S_OK
    // (dirty) to S_FALSE (unchanged).
    Saved(*settings);
    EXPECT_EQ(settings->IsDirty(), S_FALSE);
}

} // namespace
