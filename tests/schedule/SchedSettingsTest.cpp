/*
 * Pins the default values of a schedule settings record and checks that copying or assigning one
 * gives an independent record. The tests share a helper that builds a record with many non-default
 * values, and a fixture that replaces the clock before each test, because a fresh record takes its
 * UTC offset from it. Copies are checked from both sides: first that the values arrived, then that
 * writing to the copy leaves the source as it was. Assignment goes through a SchedSettings
 * reference, so that just the base part of the record is replaced and its type stays.
 */
#include "schedule/SchedSettingsEntry.h"

#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stand-ins for host documents: rows only carry the pointers, never call them.
IUnknown* const kDocument = reinterpret_cast<IUnknown*>(0x1000);
IKymoDocument* const kDocumentIface = reinterpret_cast<IKymoDocument*>(0x2000);

class SchedSettingsTest : public ::testing::Test {
protected:
    // The clock must be set before a record is built. Its offset of 7200 seconds turns up with the
    // opposite sign, as -7200, in the default from and to times.
    void SetUp() override { PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 6, 1, 8, 0, 0), 7200); }
    // The clock is shared by the process, so it goes back to real time for the tests that follow.
    void TearDown() override { PlatformClock::UseReal(); }
};

// The values differ from the defaults, so a copy that skips one of these fields shows up as a
// default. Row 2 of the files is filled and the other rows stay empty.
SchedSettingsEntry ChangedEntry(TSchedHwType type)
{
    SchedSettingsEntry entry(type);
    entry.mSummary = u"Record 5 minutes every 1 hours";
    entry.mRecordTime = TimeUnitsValue(120.0, kTimeUnitSeconds);
    entry.mFromOn = true;
    entry.mForDays = 4;
    entry.mAutosave = true;
    entry.mSpareValue = 17;
    *entry.mTxBitset.WordAt(0) = 0x6;
    entry.mFiles[2].mSelected = true;
    entry.mFiles[2].mTxNumber = 3;
    entry.mFiles[2].mPath = u"C:\\Data\\rat3.vyrkym";
    entry.mFiles[2].mDocument = kDocument;
    entry.mFiles[2].mDocumentIface = kDocumentIface;
    return entry;
}

TEST_F(SchedSettingsTest, FreshRecordHoldsTheDefaults)
{
    const SchedSettingsEntry entry;
    struct Number {
        const char* name;
        double actual;
        double expected;
    };
    // Integers and enums are widened to double so that one table can hold them. Small integers
    // convert exactly, so comparing with EXPECT_EQ is sound here, and the name tells which field
    // failed.
    const Number numbers[] = {
        {"mHwType", double(entry.mHwType), kHwTypeNone},
        {"mBaselineVolts", entry.mBaselineVolts, 3.3},
        {"mRecordTime.mSeconds", entry.mRecordTime.mSeconds, 300.0},
        {"mRecordTime.mUnit", double(entry.mRecordTime.mUnit), 3},
        {"mRecordTime.mStatus", double(entry.mRecordTime.mStatus), 0},
        {"mEveryTime.mSeconds", entry.mEveryTime.mSeconds, 3600.0},
        {"mEveryTime.mUnit", double(entry.mEveryTime.mUnit), 3},
        {"mEveryTime.mStatus", double(entry.mEveryTime.mStatus), 0},
        {"mGap", entry.mGap, 0.0},
        {"mCycleSpan", entry.mCycleSpan, 0.0},
        {"mFromTime.mSeconds", entry.mFromTime.mSeconds, 9 * 3600.0},
        {"mFromTime.mUtcOffset", entry.mFromTime.mUtcOffset, -7200.0}, // the clock's offset now
        {"mToTime.mSeconds", entry.mToTime.mSeconds, 17 * 3600.0},
        {"mToTime.mUtcOffset", entry.mToTime.mUtcOffset, -7200.0},
        {"mForDays", double(entry.mForDays), 1},
        {"mTxBitset words", double(entry.mTxBitset.Rep()->WordCount()), 2},
        {"mTxBitset word 0", double(entry.mTxBitset.Rep()->Words()[0]), 0},
        {"mTxBitset word 1", double(entry.mTxBitset.Rep()->Words()[1]), 0},
        {"mTxBitset fill", double(entry.mTxBitset.Rep()->Fill()), 0},
        {"mSpareValue", double(entry.mSpareValue), -1},
    };
    for (const Number& field : numbers)
        EXPECT_EQ(field.actual, field.expected) << field.name;

    struct Flag {
        const char* name;
        bool actual;
        bool expected;
    };
    const Flag flags[] = {
        {"mBaselineOn", entry.mBaselineOn, false},
        {"mFromOn", entry.mFromOn, false},
        {"mEveryDay", entry.mEveryDay, true},
        {"mAutosave", entry.mAutosave, false},
        {"mAddComments", entry.mAddComments, false},
        {"mForceEndTime", entry.mForceEndTime, false},
        {"mSingleDocRecording", entry.mSingleDocRecording, false},
        {"mTxAlwaysActive", entry.mTxAlwaysActive, true},
        {"mShowFullPath", entry.mShowFullPath, false},
    };
    for (const Flag& field : flags)
        EXPECT_EQ(field.actual, field.expected) << field.name;

    EXPECT_EQ(std::u16string(entry.mSummary.View()), u"Record %1 %2 every %3 %4 %5");
    EXPECT_TRUE(entry.mRecordTime.mText.IsEmpty());
    EXPECT_TRUE(entry.mEveryTime.mText.IsEmpty());
    // A wrong row count ends the test here, before the rows are looked at.
    ASSERT_EQ(entry.mFiles.size(), 8u);
    for (const SchedFileSlot& row : entry.mFiles) {
        EXPECT_FALSE(row.mSelected);
        EXPECT_EQ(row.mTxNumber, 0);
        EXPECT_TRUE(row.mPath.IsEmpty());
        EXPECT_FALSE(row.mHasPath);
        EXPECT_EQ(row.mDocument, nullptr);
        EXPECT_EQ(row.mDocumentIface, nullptr);
    }
    EXPECT_EQ(SchedSettingsEntry(kHwTypeSXStim).mHwType, kHwTypeSXStim);
}

TEST_F(SchedSettingsTest, ChangingACopyLeavesTheSourceAlone)
{
    const SchedSettingsEntry source = ChangedEntry(kHwTypeTRPod);
    SchedSettingsEntry copy(source);

    EXPECT_EQ(copy.mHwType, kHwTypeTRPod);
    // For char16_t pointers EXPECT_EQ compares addresses, not text: the copy must point at the
    // very same characters.
    EXPECT_EQ(copy.mSummary.c_str(), source.mSummary.c_str()); // shared until written
    EXPECT_EQ(copy.mFiles[2].mPath.c_str(), source.mFiles[2].mPath.c_str());
    EXPECT_EQ(copy.mFiles[2].mDocument, kDocument); // weak pointers copied as they are
    EXPECT_EQ(copy.mFiles[2].mDocumentIface, kDocumentIface);
    // Unlike the strings, the bitset gets storage of its own as soon as it is copied.
    EXPECT_NE(copy.mTxBitset.Rep(), source.mTxBitset.Rep());
    EXPECT_EQ(copy.mTxBitset.Rep()->Words()[0], 0x6u);
    EXPECT_EQ(copy.mSpareValue, 17);

    *copy.mTxBitset.WordAt(0) = 0x1;
    *copy.mTxBitset.WordAt(4) = 0x1;
    // The two bitset writes above change one existing word and reach past the two default words.
    // This append and the Erase below write to strings still shared with the source, which have to
    // separate first.
    copy.mFiles[2].mPath.Append(u".bak");
    copy.mFiles[5].mPath = u"C:\\Data\\other.vyrkym";
    copy.mSummary.Erase(0, 7);

    EXPECT_EQ(source.mTxBitset.Rep()->WordCount(), 2u);
    EXPECT_EQ(source.mTxBitset.Rep()->Words()[0], 0x6u);
    EXPECT_EQ(std::u16string(source.mFiles[2].mPath.View()), u"C:\\Data\\rat3.vyrkym");
    EXPECT_TRUE(source.mFiles[5].mPath.IsEmpty());
    EXPECT_EQ(std::u16string(source.mSummary.View()), u"Record 5 minutes every 1 hours");
}

TEST_F(SchedSettingsTest, AssigningTheBodyKeepsTheTypeTag)
{
    const SchedSettingsEntry source = ChangedEntry(kHwTypeTRPod);
    SchedSettingsEntry target(kHwTypeSXStim);
    // The types differ on purpose: had the assignment carried the tag over, `target` would report
    // kHwTypeTRPod.
    SchedSettings& body = target;
    body = source;

    EXPECT_EQ(target.mHwType, kHwTypeSXStim);
    EXPECT_EQ(target.mRecordTime.mSeconds, 120.0);
    EXPECT_EQ(target.mRecordTime.mUnit, kTimeUnitSeconds);
    EXPECT_TRUE(target.mFromOn);
    EXPECT_EQ(target.mForDays, 4);
    EXPECT_TRUE(target.mAutosave);
    EXPECT_EQ(target.mSpareValue, 17);
    EXPECT_EQ(target.mSummary, source.mSummary);
    EXPECT_EQ(target.mFiles[2].mPath, source.mFiles[2].mPath);
    EXPECT_EQ(target.mFiles[2].mDocumentIface, kDocumentIface);
    // Stops before the write below, which would go into the source's bits if the storage were
    // shared.
    ASSERT_NE(target.mTxBitset.Rep(), source.mTxBitset.Rep());
    *target.mTxBitset.WordAt(0) = 0;
    EXPECT_EQ(source.mTxBitset.Rep()->Words()[0], 0x6u);
}

TEST_F(SchedSettingsTest, AssigningTheBodyToItselfKeepsTheRows)
{
    SchedSettingsEntry entry = ChangedEntry(kHwTypeTRPod);
    SchedSettings& body = entry;
    // A second reference to the same object makes this a self-assignment. An assignment that
    // emptied its target before reading the source would lose the rows, the bits and the summary.
    const SchedSettings& same = entry;
    body = same;

    EXPECT_EQ(entry.mHwType, kHwTypeTRPod);
    EXPECT_TRUE(entry.mFiles[2].mSelected);
    EXPECT_EQ(entry.mFiles[2].mTxNumber, 3);
    EXPECT_EQ(std::u16string(entry.mFiles[2].mPath.View()), u"C:\\Data\\rat3.vyrkym");
    EXPECT_EQ(entry.mFiles[2].mDocument, kDocument);
    EXPECT_EQ(entry.mTxBitset.Rep()->Words()[0], 0x6u);
    EXPECT_EQ(std::u16string(entry.mSummary.View()), u"Record 5 minutes every 1 hours");
}

} // namespace
