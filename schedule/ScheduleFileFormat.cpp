/*
 * Converts schedules to and from the text of a settings file: a header, a marker, then one record
 * per entry, each closed by the same marker. Writer puts one value on each line and Reader takes
 * the values back as whitespace-delimited words. The words carry no names, so WriteEntry and
 * ReadEntry must keep the same fields in the same order; a field added to one alone shifts
 * everything after it. Failures travel as false up to Write and Read, with a message for the user
 * on the writing side.
 */
#include "schedule/ScheduleFileFormat.h"

#include "base/MissingValue.h"
#include "base/StringOut.h"
#include "host/api/IKymoDocumentFile.h"
#include "platform/com/ComPtr.h"
#include "schedule/SchedulePaths.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace KymoRecurra {

namespace {

constexpr std::size_t kRows = SchedSettings::kFileCount;

// A character that would not come back as written: above one byte, or a break inside a word.
bool Unwritable(char16_t unit)
{
    return unit > 0xFF || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r';
}

class Writer {
public:
    // The classic locale keeps the decimal point a "." and leaves out digit grouping, whatever the
    // global locale is. The reader's from_chars accepts nothing else.
    Writer() { mOut.imbue(std::locale::classic()); }

    template <class Value> void Line(Value value) { mOut << value << "\r\n"; }
    void Bool(bool value) { Line(value ? 1 : 0); }

    // False, with the text named, when it cannot be written byte for byte.
    bool Word(std::u16string_view text, std::u16string_view what, std::u16string& problem)
    {
        // A space would split the text into two words for the reader, so "Day one" is stored as
        // "Day?one" and Reader::Word puts the space back.
        std::u16string word = ReplaceAll(text, u" ", u"?");
        // An empty text must still take up one word, or every later value would be read one place
        // too early. The lone "?" comes back as a single space, which ReadEntry takes as no path
        // in a file row.
        if (word.size() < 2)
            word = u"?";
        std::string bytes;
        bytes.reserve(word.size());
        for (char16_t unit : word) {
            if (Unwritable(unit)) {
                problem = std::u16string(what) + u" \"" + std::u16string(text) +
                          u"\" holds a character that a settings file cannot keep (a line break, a tab or a "
                          u"character above code 255)";
                return false;
            }
            // Codes 128 to 255 keep their value as one byte: U+00E9 is stored as E9 and widened
            // back through unsigned char by the reader.
            bytes.push_back(static_cast<char>(static_cast<unsigned char>(unit)));
        }
        Line(bytes);
        return true;
    }

    std::string Text() const { return mOut.str(); }

private:
    std::ostringstream mOut;
};

// The document's saved path; empty when it has none or was never saved.
std::u16string SavedPath(IKymoDocument* document)
{
    VYR::String path;
    if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(document, IID_IKymoDocumentFile))
        file->GetPath(VYR::RepOut(path));
    return std::u16string(path.View());
}

// Writes one record. settingsFolder must already be in lower case, because it is compared with a
// lowered folder. On false the writer holds a partial record and its text must not be used.
bool WriteEntry(Writer& out, std::u16string_view settingsFolder, const SchedSettingsEntry& entry,
                std::u16string& problem)
{
    out.Line(entry.mHwType);
    if (!out.Word(entry.mSummary.View(), u"The summary", problem))
        return false;
    out.Bool(entry.mBaselineOn);
    out.Line(entry.mBaselineVolts);
    out.Line(entry.mRecordTime.mSeconds);
    out.Line(entry.mRecordTime.mUnit);
    out.Line(entry.mRecordTime.mStatus);
    if (!out.Word(entry.mRecordTime.mText.View(), u"The recording time's text", problem))
        return false;
    out.Line(entry.mEveryTime.mSeconds);
    out.Line(entry.mEveryTime.mUnit);
    out.Line(entry.mEveryTime.mStatus);
    if (!out.Word(entry.mEveryTime.mText.View(), u"The interval's text", problem))
        return false;
    out.Line(entry.mGap);
    out.Line(entry.mCycleSpan);
    out.Bool(entry.mFromOn);
    out.Line(entry.mFromTime.mSeconds);
    out.Line(entry.mToTime.mSeconds);
    out.Bool(entry.mEveryDay);
    out.Line(entry.mForDays);
    out.Bool(entry.mAutosave);
    out.Bool(entry.mAddComments);
    out.Bool(entry.mForceEndTime);
    out.Bool(entry.mSingleDocRecording);
    out.Bool(entry.mTxAlwaysActive);
    out.Bool(false); // show full path
    out.Line(entry.mSpareValue);

    std::array<std::int32_t, kRows> txNumbers{};
    std::array<std::u16string, kRows> paths;
    paths.fill(u"?");
    std::size_t recorded = 0;
    for (const SchedFileSlot& row : entry.mFiles) {
        if (!row.mSelected)
            continue;
        std::u16string path(row.mPath.View());
        // A data file beside the settings file is stored by name alone, so the two can be moved to
        // another folder together. ReadEntry puts the folder in front again.
        if (LowerCase(GetFolderFromPath(path)) == settingsFolder)
            path = GetFileNameFromPath(path);
        // A row is kept only when it has a path and its open document has been saved, since
        // otherwise there would be no file to find again.
        if (path.size() < 2 || SavedPath(row.mDocumentIface).size() < 2)
            continue;
        // Kept rows close up, with number and path under the same index: if only rows 1 and 3
        // qualify, they land in slots 0 and 1. Unused slots hold transmitter 0 and the path "?".
        txNumbers[recorded] = row.mTxNumber;
        paths[recorded] = path;
        ++recorded;
    }
    // The selection flags are always stored as 0, so a record read back marks its files by
    // mHasPath and not by mSelected.
    for (std::size_t i = 0; i < kRows; ++i)
        out.Bool(false);
    for (std::int32_t tx : txNumbers)
        out.Line(tx);
    for (const std::u16string& path : paths) {
        if (!out.Word(path, u"The data file", problem))
            return false;
    }
    out.Line(ScheduleFileFormat::kMarker);
    return true;
}

// Whitespace-delimited words over the file's bytes, as a "C" locale stream extracts them. The
// first value that is not of its kind fails the reader for good.
class Reader {
public:
    explicit Reader(std::string_view bytes) : mBytes(bytes) {}

    bool Failed() const { return mFailed; }

    std::string_view Token()
    {
        // After a failure no more input is consumed. Callers can therefore read a whole run of
        // values and test Failed once at the end.
        if (mFailed)
            return {};
        while (mAt < mBytes.size() && IsSpace(mBytes[mAt]))
            ++mAt;
        const std::size_t start = mAt;
        while (mAt < mBytes.size() && !IsSpace(mBytes[mAt]))
            ++mAt;
        // Nothing left but whitespace: running out of input is a failure too.
        if (start == mAt)
            mFailed = true;
        return mBytes.substr(start, mAt - start);
    }

    std::int32_t Int()
    {
        const std::string_view token = Token();
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole word must be used up, so "12x" fails just as a number outside 32 bits does.
        if (error != std::errc() || end != token.data() + token.size())
            mFailed = true;
        return mFailed ? 0 : value;
    }

    bool Bool()
    {
        const std::string_view token = Token();
        if (token != "0" && token != "1")
            mFailed = true;
        return !mFailed && token == "1";
    }

    double Double()
    {
        const std::string_view token = Token();
        double value = 0.0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // from_chars accepts "inf" and "nan", hence the separate test for a finite value.
        if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
            mFailed = true;
        return mFailed ? 0.0 : value;
    }

    // One word, each "?" a space again.
    std::u16string Word()
    {
        std::u16string word;
        for (char byte : Token())
            word.push_back(byte == '?' ? u' ' : static_cast<char16_t>(static_cast<unsigned char>(byte)));
        return word;
    }

private:
    // Space plus the codes from tab to carriage return. Unwritable refuses those same five control
    // characters, so no stored text can break apart here; change the two together.
    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    std::string_view mBytes;
    std::size_t mAt = 0;
    bool mFailed = false;
};

VYR::String Text(const std::u16string& text)
{
    return VYR::String(text.c_str(), static_cast<std::ptrdiff_t>(text.size()));
}

// Reads one record in the order WriteEntry uses. Values are assigned as they come and validity is
// judged only at the end, so the entry is meaningless when the result is false.
bool ReadEntry(Reader& in, std::int32_t version, std::u16string_view settingsFolder, SchedSettingsEntry& entry,
               std::int32_t& storedPaths)
{
    entry.mHwType = in.Int();
    entry.mSummary = Text(in.Word());
    entry.mBaselineOn = in.Bool();
    entry.mBaselineVolts = in.Double();
    entry.mRecordTime.mSeconds = in.Double();
    entry.mRecordTime.mUnit = in.Int();
    entry.mRecordTime.mStatus = in.Int();
    entry.mRecordTime.mText = Text(in.Word());
    entry.mEveryTime.mSeconds = in.Double();
    entry.mEveryTime.mUnit = in.Int();
    entry.mEveryTime.mStatus = in.Int();
    entry.mEveryTime.mText = Text(in.Word());
    entry.mGap = in.Double();
    entry.mCycleSpan = in.Double();
    entry.mFromOn = in.Bool();
    // Only the seconds are stored, so a loaded window time has no UTC offset yet.
    entry.mFromTime = VYR::LocalTime(in.Double(), VYR::MissingValue);
    entry.mToTime = VYR::LocalTime(in.Double(), VYR::MissingValue);
    entry.mEveryDay = in.Bool();
    entry.mForDays = in.Int();
    entry.mAutosave = in.Bool();
    entry.mAddComments = in.Bool();
    entry.mForceEndTime = in.Bool();
    entry.mSingleDocRecording = in.Bool();
    // Files below version 7 lack this flag. Reading it anyway would swallow the next one; the
    // entry keeps its default of true instead.
    if (version >= 7)
        entry.mTxAlwaysActive = in.Bool();
    // Read only to move past it, as the value is dropped on the next line.
    entry.mShowFullPath = in.Bool();
    entry.mShowFullPath = false;
    entry.mSpareValue = in.Int();
    for (SchedFileSlot& row : entry.mFiles)
        row.mSelected = in.Bool();
    for (SchedFileSlot& row : entry.mFiles)
        row.mTxNumber = in.Int();
    storedPaths = 0;
    for (SchedFileSlot& row : entry.mFiles) {
        const std::u16string word = in.Word();
        // A lone "?" arrives as one space, of length 1, and leaves the row without a path.
        if (word.size() < 2)
            continue;
        const std::u16string full = IsAbsolutePath(word) ? word : std::u16string(settingsFolder) + u"\\" + word;
        row.mPath = Text(full);
        row.mHasPath = true;
        ++storedPaths;
    }
    // The marker shows that the reader is still in step: a missing or surplus word puts some other
    // value in its place.
    return in.Int() == ScheduleFileFormat::kMarker && !in.Failed();
}

} // namespace

bool ScheduleFileFormat::Write(std::u16string_view settingsPath, const std::vector<SchedSettingsEntry>& entries,
                               std::int32_t hwType, bool monitorMode, const std::vector<std::int32_t>& activeTxNumbers,
                               std::string& bytes, std::u16string& problem)
{
    Writer out;
    out.Line(kVersion);
    out.Bool(monitorMode);
    out.Bool(true); // show panel
    out.Line(entries.size());
    out.Line(hwType);
    out.Line(activeTxNumbers.size());
    for (std::int32_t tx : activeTxNumbers)
        out.Line(tx);
    out.Line(kMarker);
    // Lowered once here for the comparison in WriteEntry. Read keeps the folder's case, because
    // there it becomes part of the paths.
    const std::u16string folder = LowerCase(GetFolderFromPath(settingsPath));
    for (const SchedSettingsEntry& entry : entries) {
        if (!WriteEntry(out, folder, entry, problem))
            return false;
    }
    // Assigned only after every entry succeeded, so on failure the caller's bytes stay as they
    // were.
    bytes = out.Text();
    return true;
}

// Fills content as it goes, so after false it may hold a new header and only some of the entries;
// use it only on true.
bool ScheduleFileFormat::Read(std::string_view bytes, std::u16string_view settingsPath, ScheduleFileContent& content)
{
    if (bytes.size() > kMaxBytes)
        return false;
    Reader in(bytes);
    content.version = in.Int();
    content.monitorMode = in.Bool();
    content.showPanel = in.Bool();
    const std::int32_t records = in.Int();
    content.hwType = in.Int();
    const std::int32_t active = in.Int();
    // The counts are checked before they drive the loops, so a damaged file cannot ask for a huge
    // number of records.
    if (in.Failed() || records < kMinRecords || records > kMaxRecords || active < 0 || active > kMaxActive)
        return false;
    // The active transmitter numbers are skipped, not returned, but must be consumed to reach the
    // marker.
    for (std::int32_t i = 0; i < active; ++i)
        in.Int();
    if (in.Int() != kMarker || in.Failed())
        return false;

    const std::u16string folder = GetFolderFromPath(settingsPath);
    content.entries.clear();
    content.storedPaths.clear();
    for (std::int32_t i = 0; i < records; ++i) {
        SchedSettingsEntry entry;
        std::int32_t storedPaths = 0;
        if (!ReadEntry(in, content.version, folder, entry, storedPaths))
            return false;
        content.entries.push_back(std::move(entry));
        // Kept parallel to entries: storedPaths[i] is the number of rows with a path in
        // entries[i].
        content.storedPaths.push_back(storedPaths);
    }
    return true;
}

} // namespace KymoRecurra
