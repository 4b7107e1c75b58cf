// The host's preference store and its file: values through the file and back, keys without
// regard to case, damaged and over-long lines, a write that fails, and where the file lives.
#include "HostAppTestSupport.h"

#include "host/app/KymoApplication.h"
#include "host/app/PreferenceFile.h"
#include "host/app/PreferenceStore.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

using namespace Kymorex;

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// The fixture gives each test a temporary folder of its own and points mFile at a path inside it.
// SetUp does not create the kymorex subfolder, so a store opened there starts without a file and
// its first write has to make the folder too. Open builds a store on mFile, Write and ValuesOf go
// through the store's COM interface, and FileText and SetFileText touch the file directly. A test
// can therefore check what the store remembers and what is on disk separately.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and holds the real folder name afterwards.
        std::string pattern = ::testing::TempDir() + "preferences-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        mFile = mFolder + "/kymorex/preferences";
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    ComPtr<PreferenceStore> Open() { return ComPtr<PreferenceStore>::Adopt(PreferenceStore::Create(mFile)); }

    std::string FileText() const
    {
        // A file that cannot be opened gives an empty string, so a caller cannot tell a missing
        // file from an empty one. Binary mode keeps the bytes exactly as stored.
        std::ifstream in(mFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void SetFileText(const std::string& text) const
    {
        // An ofstream does not create folders, so the parent has to exist first. The temporary
        // stream closes at the end of its statement, so the text is on file before a store is
        // opened.
        std::filesystem::create_directories(std::filesystem::path(mFile).parent_path());
        std::ofstream(mFile, std::ios::binary) << text;
    }

    static HRESULT Write(PreferenceStore& store, const std::u16string& path, const std::u16string& text)
    {
        // The HostText temporaries last until the end of the full expression, so both strings stay
        // valid throughout the call.
        return store.WriteValue(HostText(path).Get(), HostText(text).Get());
    }

    // The key's values, or nothing when it is not there.
    static std::optional<Pairs> ValuesOf(PreferenceStore& store, const std::u16string& path)
    {
        // The pointer starts as a non-null dummy, so a null after a failed call shows that OpenKey
        // itself cleared it.
        IKymoPreferenceKey* opened = reinterpret_cast<IKymoPreferenceKey*>(1);
        const HRESULT answer = store.OpenKey(HostText(path).Get(), &opened);
        if (opened == nullptr) {
            EXPECT_EQ(answer, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
            return std::nullopt;
        }
        EXPECT_EQ(answer, S_OK);
        auto key = ComPtr<IKymoPreferenceKey>::Adopt(opened);
        Pairs values;
        IVYRString* name = nullptr;
        IVYRString* text = nullptr;
        // S_FALSE is a success code, so the loop has to compare with S_OK; SUCCEEDED would run
        // past the end. Each pair is copied into values before its two references are released.
        while (key->NextValue(&name, &text) == S_OK) {
            values.emplace_back(TextOf(name), TextOf(text));
            name->Release();
            text->Release();
        }
        // After the last Release the two variables still hold the old addresses, so null here
        // means that the call ending the list cleared them. For a key without values they were
        // null from the start.
        EXPECT_EQ(name, nullptr);
        EXPECT_EQ(text, nullptr);
        return values;
    }

    std::string mFolder;
    std::string mFile;
};

TEST_F(PreferenceStoreTest, ValuesGoThroughTheFileAndComeBackInTheirOrder)
{
    // Each entry tries something different: plain text; a line break, percent sign, equals sign
    // and backslashes in the text; a number sign and an equals sign in the path; an empty text.
    // The third text also has a character outside the basic plane and a surrogate without its
    // partner. The space after \xD800 ends that escape, which would otherwise go on taking hex
    // digits.
    const Pairs written = {
        {u"vyr\\Recurra\\record", u"3"},
        {u"vyr\\Recurra\\note", u"two\nlines, 100% = \\all\\"},
        {u"#top\\a=b", u"\u00e9t\u00e9 \U0001F400 \xD800 lone"},
        {u"vyr\\Recurra\\empty", u""},
    };
    {
        // The block ends the first store, so the one opened later can have its values only from
        // the file.
        ComPtr<PreferenceStore> store = Open();
        for (const auto& [path, text] : written)
            EXPECT_EQ(Write(*store, path, text), S_OK);
    }
    // Readable as it stands; only what would break a line is escaped.
    EXPECT_EQ(FileText(), "# Kymorex preferences\n"
                          "vyr\\Recurra\\record=3\n"
                          "vyr\\Recurra\\note=two%0Alines, 100%25 = \\all\\\n"
                          "%23top\\a%3Db=\xC3\xA9t\xC3\xA9 \xF0\x9F\x90\x80 %uD800 lone\n"
                          "vyr\\Recurra\\empty=\n");

    ComPtr<PreferenceStore> again = Open();
    // The three values come back in the order written, although a value of another key stood
    // between them in the file.
    EXPECT_EQ(ValuesOf(*again, u"vyr\\Recurra"),
              (Pairs{{u"record", u"3"}, {u"note", written[1].second}, {u"empty", u""}}));
    EXPECT_EQ(again->Value(u"#top\\a=b"), written[2].second);
}

TEST_F(PreferenceStoreTest, PathsCompareWithoutRegardToCase)
{
    ComPtr<PreferenceStore> store = Open();
    ASSERT_EQ(Write(*store, u"Vyr\\Recurra\\Record", u"3"), S_OK);
    ASSERT_EQ(Write(*store, u"VYR\\recurra\\RECORD", u"4"), S_OK);
    ASSERT_EQ(Write(*store, u"vyr\\Recurra\\Sub\\x", u"1"), S_OK);

    // One value, under the spelling it was first written with.
    EXPECT_EQ(ValuesOf(*store, u"vyr\\RECURRA"), (Pairs{{u"Record", u"4"}}));
    EXPECT_EQ(store->Value(u"vyr\\recurra\\record"), u"4");
    // A key with keys below it and no values of its own is there; a longer name is not it.
    EXPECT_EQ(ValuesOf(*store, u"VYR"), Pairs{});
    EXPECT_EQ(ValuesOf(*store, u"vyr\\Recur"), std::nullopt);
    EXPECT_EQ(ValuesOf(*store, u"other"), std::nullopt);
    // The empty path is no key, even though there are keys at the top level.
    EXPECT_EQ(ValuesOf(*store, u""), std::nullopt);

    // A key lists what it held when it was opened.
    IKymoPreferenceKey* opened = nullptr;
    ASSERT_EQ(store->OpenKey(HostText(u"vyr\\Recurra\\Sub").Get(), &opened), S_OK);
    auto key = ComPtr<IKymoPreferenceKey>::Adopt(opened);
    ASSERT_EQ(Write(*store, u"vyr\\Recurra\\Sub\\y", u"2"), S_OK);
    IVYRString* name = nullptr;
    IVYRString* text = nullptr;
    // Sub held only x when it was opened. The value y was written before the first NextValue and
    // is still not listed, so the second call answers S_FALSE.
    ASSERT_EQ(key->NextValue(&name, &text), S_OK);
    name->Release();
    text->Release();
    EXPECT_EQ(key->NextValue(&name, &text), S_FALSE);
}

TEST_F(PreferenceStoreTest, PathsThatNameNoValueAreRefused)
{
    ComPtr<PreferenceStore> store = Open();
    // The four paths are empty, without a separator, without a key and without a name.
    for (const char16_t* path : {u"", u"novalue", u"\\name", u"key\\"})
        EXPECT_EQ(Write(*store, path, u"1"), E_INVALIDARG);
    EXPECT_EQ(store->WriteValue(nullptr, HostText(u"1").Get()), E_POINTER);
    EXPECT_EQ(FileText(), "");
}

TEST_F(PreferenceStoreTest, DamagedLinesAreSkippedWithANoteAndTheRestIsRead)
{
    // The limit covers the whole line, so the seven bytes of the path and equals sign put this one
    // over it.
    const std::string tooLong = "a\\five=" + std::string(PreferenceFile::kMaxLineBytes, 'x');
    SetFileText("# Kymorex preferences\n"
                "\n"
                "a\\one=1\r\n"
                "no equals sign\n"
                "a\\two=\xC3(\n"      // not UTF-8
                "a\\three=50%\n"      // a percent sign without its digits
                "a\\four=tab\there\n" // a raw control character
                "nokey=1\n" +         // no key path
                tooLong +
                "\n" +
                "a\\one=again\n" // a repeat: the later text counts
                "a\\six=%41%u00e9\n");
    // The notes are written while the store reads its file, so the capture has to be running
    // before Open.
    testing::internal::CaptureStderr();
    ComPtr<PreferenceStore> store = Open();
    const std::string notes = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ValuesOf(*store, u"a"), (Pairs{{u"one", u"again"}, {u"six", u"A\u00e9"}}));
    for (const char* line : {"line 4:", "line 5:", "line 6:", "line 7:", "line 8:", "line 9: longer than"})
        EXPECT_NE(notes.find(line), std::string::npos) << line << " in " << notes;
    EXPECT_EQ(notes.find("line 3:"), std::string::npos);
    EXPECT_EQ(notes.find("line 10:"), std::string::npos);
}

TEST_F(PreferenceStoreTest, LinesAndValueCountsAreBounded)
{
    // A line of the largest length reads; one byte more does not.
    const std::string path = "k\\v=";
    for (std::size_t length : {PreferenceFile::kMaxLineBytes, PreferenceFile::kMaxLineBytes + 1}) {
        // The path and equals sign take 4 bytes and the filler takes length - 4, so the line has
        // exactly length bytes. The line ending is not counted.
        std::istringstream in(path + std::string(length - path.size(), 'x') + "\r\n");
        const PreferenceFile::Contents contents = PreferenceFile::Parse(in);
        EXPECT_EQ(contents.values.size(), length == PreferenceFile::kMaxLineBytes ? 1u : 0u) << length;
    }
    // The store never writes what it could not read back.
    auto store = ComPtr<PreferenceStore>::Adopt(PreferenceStore::Create(""));
    const std::u16string tooLong(PreferenceFile::kMaxLineBytes, u'x');
    // The text alone fills a whole line, so together with its path it cannot fit.
    EXPECT_EQ(Write(*store, u"k\\v", tooLong), E_INVALIDARG);
    EXPECT_EQ(store->Value(u"k\\v"), std::nullopt);
    // The refused value above must not have taken a place, or the last of these writes would fail.
    for (std::size_t i = 0; i < PreferenceFile::kMaxValues; ++i)
        ASSERT_EQ(Write(*store, u"k\\a" + Utf8ToUtf16(std::to_string(i)), u"1"), S_OK);
    EXPECT_EQ(Write(*store, u"k\\one more", u"1"), STG_E_MEDIUMFULL);
    EXPECT_EQ(Write(*store, u"k\\a7", u"changed"), S_OK); // a value already there still changes

    // Parse counts repeated paths line by line; merging them is left to the store. The three lines
    // beyond the limit share one note.
    std::istringstream many(PreferenceFile::Format(
        std::vector<PreferenceValue>(PreferenceFile::kMaxValues + 3, PreferenceValue{u"k\\v", u"1"})));
    const PreferenceFile::Contents contents = PreferenceFile::Parse(many);
    EXPECT_EQ(contents.values.size(), PreferenceFile::kMaxValues);
    EXPECT_EQ(contents.notes.size(), 1u);
}

TEST_F(PreferenceStoreTest, AWriteThatFailsLeavesThePreviousFileWhole)
{
    ComPtr<PreferenceStore> store = Open();
    ASSERT_EQ(Write(*store, u"vyr\\Recurra\\record", u"3"), S_OK);
    const std::string before = FileText();

    // Files of this process may not grow beyond the present file: the next write fails part
    // way. (Captured output would be cut short too, so the note goes to the terminal.)
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignoring
    // it first turns the oversized write into an ordinary error.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // The present file has 43 bytes, 22 for the heading and 21 for the record line. The new line
    // needs 23 more, so the full 66 bytes cannot be written. Only the soft limit is lowered, so it
    // can be raised again without privileges.
    tight.rlim_cur = before.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The answer is kept and checked only after the limit and the handler are restored, so that a
    // failing check can still write its message.
    const HRESULT answer = Write(*store, u"vyr\\Recurra\\every", u"3600");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(answer, STG_E_WRITEFAULT);
    EXPECT_EQ(FileText(), before);
    std::size_t beside = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mFolder + "/kymorex"))
        ++beside;
    EXPECT_EQ(beside, 1u); // no temporary file left
    // The value stays for this run and reaches the file when the host shuts down.
    EXPECT_EQ(store->Value(u"vyr\\Recurra\\every"), u"3600");
    EXPECT_TRUE(store->Flush());
    // A second store reads the value from disk, since the first one would answer from memory.
    EXPECT_EQ(Open()->Value(u"vyr\\Recurra\\every"), u"3600");
}

TEST_F(PreferenceStoreTest, TheApplicationHandsOutItsStore)
{
    SetFileText("vyr\\Recurra\\record=4\n");
    auto application = ComPtr<KymoApplication>::Adopt(KymoApplication::Create(mFile));
    IKymoPreferenceStore* store = nullptr;
    ASSERT_EQ(application->GetPreferenceStore(&store), S_OK);
    ASSERT_EQ(store, &application->Preferences());
    EXPECT_EQ(application->Preferences().Value(u"VYR\\Recurra\\record"), u"4");
    // GetPreferenceStore handed out a reference of its own, which is given back here.
    store->Release();
    EXPECT_EQ(application->GetPreferenceStore(nullptr), E_POINTER);
}

TEST(PreferenceStoreDefaultFile, FollowsTheConfigurationFolderThenTheHomeFolder)
{
    // An unset variable and an empty one are kept apart, so that each can be restored as it was.
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    };
    auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    const std::optional<std::string> config = keep("XDG_CONFIG_HOME");
    const std::optional<std::string> home = keep("HOME");
    struct Case {
        std::optional<std::string> config;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/kymorex/preferences"},
        {std::nullopt, "/home/u", "/home/u/.config/kymorex/preferences"},
        {"relative", "/home/u", "/home/u/.config/kymorex/preferences"}, // only absolute folders count
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        put("XDG_CONFIG_HOME", c.config);
        put("HOME", c.home);
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so the restoring calls
        // below still run and later tests see the original environment.
        EXPECT_EQ(PreferenceStore::DefaultFile(), c.expected);
    }
    put("XDG_CONFIG_HOME", config);
    put("HOME", home);
}

} // namespace
