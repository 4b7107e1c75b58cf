/*
 * Turns schedule records into a flat binary sequence and back. The values carry no names or tags,
 * so the order of the calls is the format: a change in WriteEntry needs the same change in
 * ReadEntry, behind a version test. Read clears the result, and ReadStream picks one of two
 * layouts by the version number. The small read helpers return no errors; a failure stays in the
 * stream's state, which is tested after each record, so that a half-read record is dropped, and
 * once more at the end.
 */
#include "schedule/SettingsStreamFormat.h"

#include "base/XVYR.h"

#include <string>

namespace KymoRecurra {

namespace {

constexpr std::size_t kRows = SchedSettings::kFileCount;

// The result is 0 if ReadLong stores nothing, so a caller must test the stream's state before it
// trusts the value.
LONG ReadInt(VYR::BinIStream& in)
{
    LONG value = 0;
    in.ReadLong(&value);
    return value;
}

bool ReadBool(VYR::BinIStream& in)
{
    return ReadInt(in) != 0;
}

double ReadDouble(VYR::BinIStream& in)
{
    DOUBLE value = 0.0;
    in.ReadDouble(&value);
    return value;
}

// Takes the four parts in the order in which WriteTimeValue puts them.
void ReadTimeValue(VYR::BinIStream& in, TimeUnitsValue& value)
{
    value.mSeconds = ReadDouble(in);
    value.mUnit = ReadInt(in);
    value.mStatus = ReadInt(in);
    in.ReadString(value.mText);
}

void ReadLocalTime(VYR::BinIStream& in, VYR::LocalTime& time)
{
    time.mSeconds = ReadDouble(in);
    time.mUtcOffset = ReadDouble(in);
}

void WriteBool(VYR::BinOStream& out, bool value)
{
    out.WriteLong(value ? 1 : 0);
}

void WriteTimeValue(VYR::BinOStream& out, const TimeUnitsValue& value)
{
    out.WriteDouble(value.mSeconds);
    out.WriteLong(value.mUnit);
    out.WriteLong(value.mStatus);
    out.WriteString(value.mText);
}

void WriteLocalTime(VYR::BinOStream& out, const VYR::LocalTime& time)
{
    out.WriteDouble(time.mSeconds);
    out.WriteDouble(time.mUtcOffset);
}

// The count is signed, so a damaged one can be negative; zero and the limit itself are accepted.
bool CountInRange(LONG count, std::int32_t limit)
{
    return count >= 0 && count <= limit;
}

// The oldest layout keeps the transmitter selection as a bit set only: its first eight set
// bits fill the rows in turn, each row recording the transmitter of its bit. A bit beyond the
// stored words counts as set when the fill flag is.
void FillRowsFromSelection(const VYR::Bitset& selection, ULONG storedWords, SchedSettingsEntry& entry)
{
    const VYR::BitsetRep* rep = selection.Rep();
    const bool fill = rep->Fill() != 0;
    // Keeps the index into Words() inside the set when the caller's count is larger than what the
    // set holds.
    if (storedWords > rep->WordCount())
        storedWords = rep->WordCount();
    std::size_t row = 0;
    // With the fill flag the words never run out, and the loop ends only because the rows do. With
    // one stored word of binary 101 and the flag set, the rows get transmitters 0, 2, 32, 33 and
    // so on; without the flag only two rows are filled.
    for (ULONG word = 0; row < kRows && (word < storedWords || fill); ++word) {
        const DWORD bits = word < storedWords ? rep->Words()[word] : 0xFFFFFFFFu;
        for (int bit = 0; bit < 32 && row < kRows; ++bit) {
            if (((bits >> bit) & 1u) == 0)
                continue;
            entry.mFiles[row].mSelected = true;
            // Bit 3 of word 1 is transmitter 35.
            entry.mFiles[row].mTxNumber = static_cast<std::int32_t>(word * 32 + static_cast<ULONG>(bit));
            ++row;
        }
    }
}

// Builds two parallel lists: the same index gives a row and that row's transmitter. With rows 1
// and 4 selected, activeSlots is 1, 4. Earlier contents are cleared, so after several calls the
// last record's rows stand.
void ReplaceActiveLists(const SchedSettingsEntry& entry, SettingsStreamContent& content)
{
    content.hasActiveLists = true;
    content.activeSlots.clear();
    content.activeTxNumbers.clear();
    for (std::size_t row = 0; row < kRows; ++row) {
        if (!entry.mFiles[row].mSelected)
            continue;
        content.activeSlots.push_back(static_cast<std::int32_t>(row));
        content.activeTxNumbers.push_back(entry.mFiles[row].mTxNumber);
    }
}

} // namespace

void SettingsStreamFormat::Write(VYR::BinOStream& out, const std::vector<SchedSettingsEntry>& entries, bool monitorMode,
                                 std::int32_t selectedEntry, const std::vector<std::int32_t>& activeTxNumbers)
{
    // From here to the transmitter list the order must match ReadStream and the start of
    // ReadCurrentLayout.
    out.WriteLong(kHeaderWord);
    out.WriteLong(kVersion);
    WriteBool(out, monitorMode);
    // ReadCurrentLayout reads this value and drops it, but it has to be there to keep the
    // following values in place.
    out.WriteLong(1);
    out.WriteLong(static_cast<LONG>(entries.size()));
    out.WriteLong(selectedEntry);
    out.WriteLong(static_cast<LONG>(activeTxNumbers.size()));
    for (std::int32_t tx : activeTxNumbers)
        out.WriteLong(tx);
    for (const SchedSettingsEntry& entry : entries) {
        // Once the stream has failed, further records are pointless; the caller learns of the
        // failure from the state of `out`, as nothing is returned.
        if (!out.IsGood())
            return;
        WriteEntry(out, entry);
    }
}

void SettingsStreamFormat::WriteEntry(VYR::BinOStream& out, const SchedSettingsEntry& entry)
{
    out.WriteLong(entry.mHwType);
    out.WriteString(entry.mSummary);
    WriteBool(out, entry.mBaselineOn);
    out.WriteDouble(entry.mBaselineVolts);
    WriteTimeValue(out, entry.mRecordTime);
    WriteTimeValue(out, entry.mEveryTime);
    out.WriteDouble(entry.mGap);
    out.WriteDouble(entry.mCycleSpan);
    WriteBool(out, entry.mFromOn);
    WriteLocalTime(out, entry.mFromTime);
    WriteLocalTime(out, entry.mToTime);
    WriteBool(out, entry.mEveryDay);
    out.WriteLong(entry.mForDays);
    WriteBool(out, entry.mAutosave);
    WriteBool(out, entry.mAddComments);
    WriteBool(out, entry.mForceEndTime);
    WriteBool(out, entry.mSingleDocRecording);
    WriteBool(out, entry.mTxAlwaysActive);
    out.WriteLong(0); // reserved
    entry.mTxBitset.Write(out);
    out.WriteLong(entry.mSpareValue);
    // The rows are stored by column: all flags, then all transmitter numbers, then all paths. The
    // paths come last in the record, and ReadEntry expects them only from version 6 on.
    for (const SchedFileSlot& row : entry.mFiles)
        WriteBool(out, row.mSelected);
    for (const SchedFileSlot& row : entry.mFiles)
        out.WriteLong(row.mTxNumber);
    for (const SchedFileSlot& row : entry.mFiles)
        out.WriteString(row.mPath);
}

HRESULT SettingsStreamFormat::Read(VYR::BinIStream& in, SettingsStreamContent& content)
{
    content = SettingsStreamContent();
    // A data file that never kept settings hands over an empty stream: nothing to report.
    const bool empty = in.IsGood() && in.Buffer()->sgetc() == std::char_traits<char>::eof();
    // Whether the stream is empty had to be settled before this point, since reading moves the
    // position and changes the state. The test only peeks at the next character.
    HRESULT result = S_OK;
    try {
        result = ReadStream(in, content);
    } catch (const XVYR& error) {
        // An exception whose code is not a failure code must not reach the caller as success, so
        // it becomes kBinCorrupt.
        return FAILED(error.GetCode()) ? error.GetCode() : VYR::kBinCorrupt;
    }
    if (FAILED(result))
        return result;
    // Reading from an empty stream leaves it in a failed state, which is forgiven here; a stream
    // that breaks off later is not.
    return in.IsGood() || empty ? S_OK : E_FAIL;
}

HRESULT SettingsStreamFormat::ReadStream(VYR::BinIStream& in, SettingsStreamContent& content)
{
    in.ReadHeader();
    const LONG version = ReadInt(in);
    if (version == 2 || version == 3)
        return ReadOldLayout(in, version, content);
    return ReadCurrentLayout(in, version, content);
}

// Reads the layout of versions 2 and 3, which differ only in how the transmitter selection is
// stored. Fields this layout lacks, such as the baseline and the day count, keep the defaults of
// SchedSettingsEntry.
HRESULT SettingsStreamFormat::ReadOldLayout(VYR::BinIStream& in, LONG version, SettingsStreamContent& content)
{
    // These values are not used, but they must be read to reach the ones behind them.
    ReadInt(in);
    ReadInt(in);
    ReadInt(in);
    content.monitorMode = ReadBool(in);
    const LONG count = ReadInt(in);
    ReadInt(in);
    ReadInt(in);
    // Each record is kept twice; the second copy is the one in use.
    content.selectedEntry = 1;
    if (!CountInRange(count, kMaxRecords))
        return VYR::kBinCorrupt;

    for (LONG index = 0; index < count && in.IsGood(); ++index) {
        SchedSettingsEntry entry;
        entry.mHwType = ReadInt(in);
        VYR::Bitset selection;
        ULONG storedWords = 1;
        // Version 2 has a single word and so covers transmitters 0 to 31; version 3 has a whole
        // bit set.
        if (version == 2) {
            *selection.WordAt(0) = static_cast<DWORD>(ReadInt(in));
        } else {
            const LONG before = in.Tell();
            selection.Read(in);
            const LONG after = in.Tell();
            // The number of stored words follows from the bytes the set took up: 24 bytes less 16
            // leave 8, which is two words. When the positions are unknown or too close together,
            // the set's own word count is used.
            storedWords = before >= 0 && after >= before + 16 ? static_cast<ULONG>(after - before - 16) / 4
                                                              : selection.Rep()->WordCount();
        }
        entry.mTxBitset = selection;
        FillRowsFromSelection(selection, storedWords, entry);
        in.ReadString(entry.mSummary);
        ReadTimeValue(in, entry.mRecordTime);
        ReadTimeValue(in, entry.mEveryTime);
        entry.mGap = ReadDouble(in);
        entry.mCycleSpan = ReadDouble(in);
        entry.mSpareValue = ReadInt(in);
        entry.mFromOn = ReadBool(in);
        ReadLocalTime(in, entry.mFromTime);
        ReadLocalTime(in, entry.mToTime);
        // Leaves before the incomplete record is added; Read then reports E_FAIL from the stream's
        // state.
        if (!in.IsGood())
            break;
        // Runs for each record, so the lists end up describing the last complete one.
        ReplaceActiveLists(entry, content);
        // One stored record becomes entries 0 and 1, so count 3 gives six entries.
        content.entries.push_back(entry);
        content.entries.push_back(entry);
    }
    return S_OK;
}

HRESULT SettingsStreamFormat::ReadCurrentLayout(VYR::BinIStream& in, LONG version, SettingsStreamContent& content)
{
    content.monitorMode = ReadBool(in);
    ReadInt(in);
    const LONG count = ReadInt(in);
    content.selectedEntry = ReadInt(in);
    const LONG activeCount = ReadInt(in);
    // Both counts drive loops below, so they are checked before either loop starts.
    if (!CountInRange(count, kMaxRecords) || !CountInRange(activeCount, kMaxActive))
        return VYR::kBinCorrupt;
    // Set even if no record turns out to be the selected one; the lists are then empty.
    content.hasActiveLists = true;
    // The selected record's rows say which are active; the stored list is only a copy.
    for (LONG i = 0; i < activeCount; ++i)
        ReadInt(in);

    for (LONG index = 0; index < count && in.IsGood(); ++index) {
        SchedSettingsEntry entry;
        ReadEntry(in, version, entry);
        if (!in.IsGood())
            break;
        if (index == content.selectedEntry)
            ReplaceActiveLists(entry, content);
        content.entries.push_back(entry);
    }
    return S_OK;
}

// Mirrors WriteEntry. Fields that came with a later version are read only if the stream has them
// and otherwise keep their defaults: a version 5 record has the single-document flag but neither
// the always-active flag nor paths.
void SettingsStreamFormat::ReadEntry(VYR::BinIStream& in, LONG version, SchedSettingsEntry& entry)
{
    entry.mHwType = ReadInt(in);
    in.ReadString(entry.mSummary);
    entry.mBaselineOn = ReadBool(in);
    entry.mBaselineVolts = ReadDouble(in);
    ReadTimeValue(in, entry.mRecordTime);
    ReadTimeValue(in, entry.mEveryTime);
    entry.mGap = ReadDouble(in);
    entry.mCycleSpan = ReadDouble(in);
    entry.mFromOn = ReadBool(in);
    ReadLocalTime(in, entry.mFromTime);
    ReadLocalTime(in, entry.mToTime);
    entry.mEveryDay = ReadBool(in);
    entry.mForDays = ReadInt(in);
    entry.mAutosave = ReadBool(in);
    entry.mAddComments = ReadBool(in);
    entry.mForceEndTime = ReadBool(in);
    if (version >= 5)
        entry.mSingleDocRecording = ReadBool(in);
    if (version >= 7)
        entry.mTxAlwaysActive = ReadBool(in);
    ReadInt(in); // reserved
    // Not part of the stream, so it is given a fixed value.
    entry.mShowFullPath = false;
    // A fresh set: words beyond the stored ones would otherwise keep the default's values.
    VYR::Bitset selection;
    selection.Read(in);
    entry.mTxBitset = selection;
    entry.mSpareValue = ReadInt(in);
    for (SchedFileSlot& row : entry.mFiles)
        row.mSelected = ReadBool(in);
    for (SchedFileSlot& row : entry.mFiles)
        row.mTxNumber = ReadInt(in);
    if (version >= 6) {
        for (SchedFileSlot& row : entry.mFiles)
            in.ReadString(row.mPath);
    }
}

} // namespace KymoRecurra
