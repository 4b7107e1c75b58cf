// Data files on disk: what is saved comes back field for field, a failed save leaves the
// previous file as it was, and a file that is damaged, foreign or beyond the limits is refused
// with the reason.
#include "TemporaryDrive.h"

#include "host/app/SqliteDataFileStore.h"
#include "platform/win32/WideChar.h"

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <unistd.h>

namespace {

using Kymorex::DataFileContent;
using Kymorex::DataFileStore;
using Kymorex::SqliteDataFileStore;
using LoadResult = DataFileStore::LoadResult;
using testing::HasSubstr;

// The sample has values that a careless round trip would change. One third has no exact decimal
// form, the floats include the smallest subnormal and one near the upper limit, and the second
// record starts before the epoch. The first record has an empty sample list for its second
// channel, the second record has no samples at all, and one of the two streams is empty. Other
// tests take this content and alter a single part of it.
DataFileContent Sample()
{
    DataFileContent content;
    content.channels = {{0.001, true}, {0.0005, false}, {1.0 / 3.0, true}};
    Kymorex::RecordedBlock first;
    first.startUtc = 1772434800123456;
    first.startOffset = 3600;
    first.requestedSeconds = 300;
    first.seconds = 90.25;
    first.stoppedEarly = true;
    first.intervals = {0.001, 0.0005, 1.0 / 3.0};
    first.samples = {{0.5f, -1.25f, std::numeric_limits<float>::denorm_min(), 3.0e38f}, {}};
    Kymorex::RecordedBlock second;
    second.startUtc = -5;
    second.startOffset = -18000;
    second.requestedSeconds = 0.5;
    second.seconds = 0.5;
    second.intervals = {0.002};
    content.blocks = {first, second};
    content.comments = {{1, -1, 0, u"Rat 1 recording started at 08:00", 2, 1772434800000000},
                        {-7, 2, 9007199254740993LL, u"Temp. 37 \u00b0C \u2013 ok \U0001F400", 0, 42},
                        {0, 0, -1, u"", 0x7fffffff, 0}};
    content.glp = true;
    content.signedFile = true;
    content.streams[u"Stream 1"] = {0x00, 0xFF, 0x10, 0x00};
    content.streams[u"Stream 2"] = {};
    return content;
}

// Each test gets its own temporary folder, which the store sees as drive T: and the test reaches
// by native path through drive. SaveSample writes a valid file, Tamper changes it behind the
// store's back, and ExpectRefused checks how the store reacts.
struct SqliteStoreTest : testing::Test {
    TemporaryDrive drive;
    SqliteDataFileStore store;
    std::string error;

    void SaveSample(const std::u16string& path = u"T:\\A.vyrkym")
    {
        ASSERT_TRUE(store.Save(path, Sample(), error)) << error;
    }

    // Changes a saved file the way another program could.
    void Tamper(const std::string& name, const char* sql)
    {
        sqlite3* database = nullptr;
        // The file is opened with SQLite directly, so the change passes none of the checks that
        // the store makes on saving.
        ASSERT_EQ(sqlite3_open(drive.Native(name).c_str(), &database), SQLITE_OK);
        char* message = nullptr;
        int result = sqlite3_exec(database, sql, nullptr, nullptr, &message);
        // A failed statement is only noted, not fatal, so the message is freed and the database
        // closed in either case. sqlite3_free accepts null.
        EXPECT_EQ(result, SQLITE_OK) << (message != nullptr ? message : "") << " in " << sql;
        sqlite3_free(message);
        sqlite3_close(database);
    }

    // The file is refused for the reason, and what the caller had stays.
    void ExpectRefused(const std::u16string& path, LoadResult expected, const std::string& reason)
    {
        DataFileContent content;
        // The content holds one comment before the call, so a Load that cleared or partly filled
        // it before failing would be caught by the final comparison.
        content.comments.push_back({0, -1, 0, u"kept", 0, 0});
        const DataFileContent before = content;
        std::string why;
        EXPECT_EQ(store.Load(path, content, why), expected);
        EXPECT_THAT(why, HasSubstr(reason));
        EXPECT_EQ(content, before);
    }
};

TEST_F(SqliteStoreTest, GivesBackEveryFieldOfWhatItSavedAndReplacesAnEarlierSave)
{
    // The untouched content can be saved, so it already has a channel by default; a content
    // without channels is refused in another test.
    DataFileContent first;
    ASSERT_TRUE(store.Save(u"T:\\A.vyrkym", first, error)) << error;
    SaveSample();

    DataFileContent loaded;
    ASSERT_EQ(store.Load(u"T:\\A.vyrkym", loaded, error), LoadResult::Loaded) << error;
    const DataFileContent expected = Sample();
    // The parts are compared one by one first, so that a failure names the part that differs. The
    // comparison of the whole then covers whatever is not listed.
    EXPECT_EQ(loaded.channels, expected.channels);
    // This has to be fatal, because the next lines index the two records.
    ASSERT_EQ(loaded.blocks.size(), 2u);
    EXPECT_EQ(loaded.blocks[0], expected.blocks[0]);
    EXPECT_EQ(loaded.blocks[1], expected.blocks[1]);
    EXPECT_EQ(loaded.comments, expected.comments);
    EXPECT_TRUE(loaded.glp);
    EXPECT_TRUE(loaded.signedFile);
    EXPECT_EQ(loaded.streams, expected.streams);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(drive.Names(), (std::set<std::string>{"A.vyrkym"})) << "no new file is left beside it";

    // A native path is taken as it stands.
    ASSERT_EQ(store.Load(Utf8ToUtf16(drive.Native("A.vyrkym")), loaded, error), LoadResult::Loaded) << error;
}

TEST_F(SqliteStoreTest, AFailedSaveLeavesThePreviousFileAsItWas)
{
    SaveSample();
    const std::string before = drive.Read("A.vyrkym");
    DataFileContent changed = Sample();
    // The content to be saved differs from the file, so a failed save that still got through would
    // change the bytes.
    changed.comments.clear();

    using Step = SqliteDataFileStore::SaveStep;
    // The save is made to fail at each of its four steps in turn. Whatever the step, the old file
    // must keep its exact bytes and no half-made file may remain beside it.
    for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Replace}) {
        SCOPED_TRACE(static_cast<int>(step));
        store.FailSaveAt(step);
        std::string why;
        EXPECT_FALSE(store.Save(u"T:\\A.vyrkym", changed, why));
        EXPECT_THAT(why, HasSubstr("T:\\A.vyrkym cannot be saved: "));
        EXPECT_EQ(drive.Read("A.vyrkym"), before);
        EXPECT_EQ(drive.Names(), (std::set<std::string>{"A.vyrkym"}));
    }
    // The injected failure is switched off, so that the refusals below come from the content and
    // the path alone.
    store.FailSaveAt(std::nullopt);

    // Content that could not be opened again is not saved at all.
    const auto broken = [](auto change) {
        DataFileContent content = Sample();
        change(content);
        return content;
    };
    // Messages count from 1 while the code indexes from 0, so channels[1] is reported as channel
    // 2. The name with a zero character is built with its length, 8, because the literal would
    // otherwise end at the zero.
    const std::pair<DataFileContent, std::string> refused[] = {
        {broken([](DataFileContent& c) { c.channels.clear(); }), "it has no channel"},
        {broken([](DataFileContent& c) { c.channels[1].interval = std::nan(""); }), "channel 2 has no valid"},
        {broken([](DataFileContent& c) { c.blocks[1].seconds = -1; }), "record 2 has no valid length"},
        {broken([](DataFileContent& c) { c.blocks[1].samples.resize(2); }), "samples of more channels"},
        {broken([](DataFileContent& c) { c.comments[1].text += u'\xD800'; }), "comment 2 has a text that is not"},
        {broken([](DataFileContent& c) { c.comments[0].channel = 256; }), "comment 1 is on no valid channel"},
        {broken([](DataFileContent& c) { c.streams[u"Stream 3"].resize(SqliteDataFileStore::kStreamBytesLimit + 1); }),
         "the module stream Stream 3 is larger"},
        {broken([](DataFileContent& c) { c.streams[std::u16string(u"Stream \0", 8)] = {1}; }),
         "a module stream has no valid name"},
    };
    for (const auto& [content, reason] : refused) {
        SCOPED_TRACE(reason);
        std::string why;
        EXPECT_FALSE(store.Save(u"T:\\A.vyrkym", content, why));
        EXPECT_THAT(why, HasSubstr(reason));
        EXPECT_EQ(drive.Read("A.vyrkym"), before);
    }

    std::string why;
    EXPECT_FALSE(store.Save(u"Q:\\A.vyrkym", Sample(), why));
    EXPECT_THAT(why, HasSubstr("its drive is not mapped"));
    EXPECT_FALSE(store.Save(u"T:\\missing\\A.vyrkym", Sample(), why));
    EXPECT_THAT(why, HasSubstr("cannot write in its folder"));
    // Nothing is written beside the drive's folder.
    const std::string outside = "outside-" + std::to_string(getpid()) + ".vyrkym";
    // One folder down and two up ends one level above the root of the drive, so the path is
    // refused and not cut off at the root.
    EXPECT_FALSE(store.Save(u"T:\\sub\\..\\..\\" + Utf8ToUtf16(outside), Sample(), why));
    EXPECT_THAT(why, HasSubstr("cannot be saved: its \"..\" climbs above the root of its drive"));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(drive.Native("")).parent_path().parent_path() / outside));
    // The ".." is resolved on the path's text, so the save succeeds although the folder sub does
    // not exist. The listing below shows that it was not created either.
    ASSERT_TRUE(store.Save(u"T:\\sub\\..\\B.vyrkym", Sample(), why)) << why; // no folder sub needed
    EXPECT_EQ(drive.Names(), (std::set<std::string>{"A.vyrkym", "B.vyrkym"}));
}

TEST_F(SqliteStoreTest, RefusesWhatIsNotThereDamagedOrAnotherProgramsDatabase)
{
    // An absent file, an unmapped drive and a path above the root all count as Missing. A file
    // that exists but cannot be used is Unreadable, as in the cases further down.
    ExpectRefused(u"T:\\none.vyrkym", LoadResult::Missing, "there is no data file at T:\\none.vyrkym");
    ExpectRefused(u"Q:\\none.vyrkym", LoadResult::Missing, "not mapped");
    ExpectRefused(u"T:\\..\\none.vyrkym", LoadResult::Missing, "climbs above the root of its drive");

    SaveSample();
    const std::string saved = drive.Read("A.vyrkym");
    drive.Write("empty.vyrkym", "");
    drive.Write("text.vyrkym", "Rat 1, 08:00, 300 s\n");
    drive.Write("half.vyrkym", saved.substr(0, saved.size() / 2));
    // SQLite would read the missing byte as a zero.
    drive.Write("short.vyrkym", saved.substr(0, saved.size() - 1));
    drive.Write("long.vyrkym", saved + "x");
    std::string scrambled = saved;
    // The SQLite header takes the first 100 bytes. Starting after it leaves the file recognizable
    // as a database, so the damage has to be found in the pages and not in the signature.
    for (std::size_t i = 100; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    drive.Write("scrambled.vyrkym", scrambled);
    std::filesystem::create_directory(drive.Native("folder.vyrkym"));
    {
        sqlite3* database = nullptr;
        // This is a sound SQLite database with somebody else's table, so it has to be refused for
        // what it contains and not for being damaged.
        ASSERT_EQ(sqlite3_open(drive.Native("other.vyrkym").c_str(), &database), SQLITE_OK);
        sqlite3_exec(database, "CREATE TABLE patients(name TEXT); INSERT INTO patients VALUES ('x');", nullptr, nullptr,
                     nullptr);
        sqlite3_close(database);
    }

    const std::pair<std::u16string, std::string> cases[] = {
        {u"T:\\empty.vyrkym", "is no data file: it is no database"},
        {u"T:\\text.vyrkym", "is no data file: it is no database"},
        {u"T:\\half.vyrkym", "T:\\half.vyrkym is damaged"},
        {u"T:\\short.vyrkym", "T:\\short.vyrkym is damaged: its size does not match its page count (truncated?)"},
        {u"T:\\long.vyrkym", "T:\\long.vyrkym is damaged: its size does not match its page count (bytes added"},
        {u"T:\\scrambled.vyrkym", "T:\\scrambled.vyrkym is damaged"},
        {u"T:\\folder.vyrkym", "it is a folder"},
        {u"T:\\other.vyrkym", "it is a database of another program"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(Utf16ToUtf8(path));
        ExpectRefused(path, LoadResult::Unreadable, reason);
    }
}

TEST_F(SqliteStoreTest, RefusesAFileWhoseRowsAreOutOfBounds)
{
    // Rows are numbered from 0 but reported from 1, so deleting channel number 1 is reported as
    // channel 2. The recursive query adds rows 3 to 300, which is 298, to the 3 already there; 301
    // is over the limit of 256. Blobs of 2 or 3 bytes cannot hold whole doubles or floats.
    // 4294967296 is 2 to the 32nd and does not fit in 32 bits, and the bytes C0 AF are not valid
    // UTF-8.
    const std::pair<const char*, std::string> cases[] = {
        {"PRAGMA user_version = 2", "was saved in a newer format (2)"},
        {"PRAGMA journal_mode = WAL", "its database is kept in another mode"},
        {"DROP TABLE comments", "its table comments is missing"},
        {"DROP TABLE streams; CREATE VIEW streams AS SELECT 'x' AS name, x'00' AS data", "streams is no plain table"},
        {"WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO channels SELECT i, 0.001, 1 FROM n",
         "more than 256 channels"},
        {"DELETE FROM channels WHERE number = 1", "channel 2 is not valid"},
        {"UPDATE channels SET interval = -0.001 WHERE number = 2", "channel 3 has no valid sample interval"},
        {"UPDATE file SET glp = 2", "file properties are not valid"},
        {"DELETE FROM file", "file properties are missing"},
        {"UPDATE blocks SET utc_offset = 9999999 WHERE number = 1", "record 2 is not valid"},
        {"UPDATE blocks SET intervals = x'0000' WHERE number = 0", "record 1 is not valid"},
        {"INSERT INTO samples VALUES (1, 1, x'')", "the samples of record 2 are not in their channels' order"},
        {"INSERT INTO samples VALUES (7, 0, x'')", "samples of a record it does not have"},
        {"UPDATE samples SET data = x'000000' WHERE block = 0 AND channel = 0",
         "the samples of record 1 are not valid"},
        {"UPDATE comments SET text = CAST(x'41C0AF' AS TEXT) WHERE number = 1", "comment 2 is not valid"},
        {"UPDATE comments SET text = printf('%.*c', 40000, 'x') WHERE number = 0", "comment 1 is not valid"},
        {"UPDATE comments SET flags = 4294967296 WHERE number = 2", "comment 3 is not valid"},
        {"UPDATE streams SET data = zeroblob(16777217) WHERE name = 'Stream 2'", "a module stream is not valid"},
        {"UPDATE streams SET name = '' WHERE name = 'Stream 2'", "a module stream is not valid"},
        {"UPDATE streams SET name = 'Stream ' || char(0) WHERE name = 'Stream 2'", "a module stream is not valid"},
    };
    for (const auto& [sql, reason] : cases) {
        SCOPED_TRACE(sql);
        // Saving the sample again replaces the file altered in the previous round, so each
        // statement acts on a sound file and the cases do not depend on their order.
        SaveSample();
        Tamper("A.vyrkym", sql);
        ExpectRefused(u"T:\\A.vyrkym", LoadResult::Unreadable, reason);
        // SQLite can leave journal or shared memory files next to a database, for example in WAL
        // mode. The listing shows that neither the change nor the refused load left one.
        EXPECT_EQ(drive.Names(), (std::set<std::string>{"A.vyrkym"})) << "reading made nothing beside it";
    }
}

TEST_F(SqliteStoreTest, ASaveThroughALinkReplacesTheFileItLeadsToAndKeepsTheLink)
{
    namespace fs = std::filesystem;
    SaveSample(u"T:\\real.vyrkym");
    fs::create_directory(drive.Native("sub"));
    fs::create_symlink("real.vyrkym", drive.Native("link.vyrkym"));
    // A relative link target counts from the folder the link is in, so this one has to be resolved
    // from sub and leads through link.vyrkym to real.vyrkym.
    fs::create_symlink("../link.vyrkym", drive.Native("sub/chain.vyrkym")); // a link to a link
    DataFileContent changed = Sample();
    changed.comments.resize(1);

    for (const char16_t* path : {u"T:\\link.vyrkym", u"T:\\sub\\chain.vyrkym"}) {
        SCOPED_TRACE(Utf16ToUtf8(path));
        // The text grows by one character in each round, so the load below cannot pass with what
        // the previous round saved.
        changed.comments[0].text += u"!";
        ASSERT_TRUE(store.Save(path, changed, error)) << error;
        // Replacing the path as given would put an ordinary file where the link was. Both links
        // are checked in each round, since the chain passes through the first.
        EXPECT_TRUE(fs::is_symlink(drive.Native("link.vyrkym")));
        EXPECT_TRUE(fs::is_symlink(drive.Native("sub/chain.vyrkym")));
        EXPECT_EQ(fs::read_symlink(drive.Native("link.vyrkym")), "real.vyrkym");
        DataFileContent loaded;
        ASSERT_EQ(store.Load(u"T:\\real.vyrkym", loaded, error), LoadResult::Loaded) << error;
        EXPECT_EQ(loaded, changed);
        // The listing covers the top folder only, so the chained link shows up just as sub. A
        // leftover new file beside the target would appear here.
        EXPECT_EQ(drive.Names(), (std::set<std::string>{"link.vyrkym", "real.vyrkym", "sub"}));
    }

    // A link to a file not there yet makes that file; links in a circle are refused.
    fs::create_symlink("new.vyrkym", drive.Native("ahead.vyrkym"));
    ASSERT_TRUE(store.Save(u"T:\\ahead.vyrkym", changed, error)) << error;
    EXPECT_TRUE(fs::is_symlink(drive.Native("ahead.vyrkym")));
    // symlink_status does not follow links, so this shows that new.vyrkym is itself an ordinary
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive.Native("new.vyrkym"))));
    // The two links lead to each other, so following them never reaches a file. The save has to
    // notice this and give up, leaving the link in place.
    fs::create_symlink("round2.vyrkym", drive.Native("round1.vyrkym"));
    fs::create_symlink("round1.vyrkym", drive.Native("round2.vyrkym"));
    std::string why;
    EXPECT_FALSE(store.Save(u"T:\\round1.vyrkym", changed, why));
    EXPECT_THAT(why, HasSubstr("cannot be saved: the links there lead round in a circle"));
    EXPECT_TRUE(fs::is_symlink(drive.Native("round1.vyrkym")));
}

} // namespace
