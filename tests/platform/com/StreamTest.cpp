/*
 * Exercises the memory and file streams through IStream calls and looks at what lies behind them:
 * the bytes, the position and a log of calls. Both kinds share the fault settings, which make
 * chosen calls fail or come up short, and the tests check that partial results stay visible. A
 * stream starts with one reference, which the test gives back with Release. The file tests work in
 * a folder of their own and look at the file's contents after the stream is released.
 */
#include "platform/com/FileStream.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistStream.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Kind = StreamEvent::Kind;
using Bytes = std::vector<BYTE>;

LARGE_INTEGER Move(LONGLONG value)
{
    LARGE_INTEGER move{};
    move.QuadPart = value;
    return move;
}

ULARGE_INTEGER Size(ULONGLONG value)
{
    ULARGE_INTEGER size{};
    size.QuadPart = value;
    return size;
}

// Shrinks the buffer to the count the stream reports, so a comparison sees just the delivered
// bytes; the result code is ignored.
Bytes ReadAll(IStream* stream, ULONG asked)
{
    Bytes bytes(asked);
    ULONG got = 0;
    stream->Read(bytes.data(), asked, &got);
    bytes.resize(got);
    return bytes;
}

TEST(MemoryStream, ReadsWritesSeeksAndLogsEachCall)
{
    MemoryStream* stream = MemoryStream::Create({1, 2, 3, 4, 5});
    EXPECT_EQ(ReadAll(stream, 2), (Bytes{1, 2}));
    ULARGE_INTEGER here{};
    // One before the end of five bytes is position 4, leaving a single byte to read.
    ASSERT_EQ(stream->Seek(Move(-1), STREAM_SEEK_END, &here), S_OK);
    EXPECT_EQ(here.QuadPart, 4u);
    EXPECT_EQ(ReadAll(stream, 8), (Bytes{5})); // the end of the data: fewer bytes, no failure

    // A write beyond the end fills the gap with zeros.
    ASSERT_EQ(stream->Seek(Move(7), STREAM_SEEK_SET, nullptr), S_OK);
    const BYTE tail[] = {9, 9};
    ULONG written = 0;
    EXPECT_EQ(stream->Write(tail, 2, &written), S_OK);
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(stream->Bytes(), (Bytes{1, 2, 3, 4, 5, 0, 0, 9, 9}));
    // The position is 9 after the write, so -10 would lead to -1; the seek is refused and the
    // position stays.
    EXPECT_EQ(stream->Seek(Move(-10), STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Position(), 9u);

    const std::vector<StreamEvent>& log = stream->Log();
    // The six calls are read, seek, read, seek, write and the refused seek. Failures are therefore
    // logged as well, while Bytes and Position leave no entry.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].kind, Kind::Read);
    EXPECT_EQ(log[0].argument, 2);
    EXPECT_EQ(log[0].result, 2u);
    EXPECT_EQ(log[1].kind, Kind::Seek);
    EXPECT_EQ(log[1].origin, STREAM_SEEK_END);
    EXPECT_EQ(log[1].result, 4u);
    EXPECT_EQ(log[2].position, 4u);
    EXPECT_EQ(log[2].result, 1u);
    EXPECT_EQ(log[5].code, STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Events(Kind::Write).size(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
}

TEST(MemoryStream, StatSetSizeAndAccessModes)
{
    MemoryStream* stream = MemoryStream::Create({1, 2, 3}, STGM_READ);
    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, 3u);
    EXPECT_EQ(stat.grfMode, STGM_READ);
    EXPECT_EQ(stat.pwcsName, nullptr);
    const BYTE byte = 0;
    // 7 is a marker: the refused write must set the count to 0.
    ULONG written = 7;
    EXPECT_EQ(stream->Write(&byte, 1, &written), STG_E_ACCESSDENIED);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(stream->SetSize(Size(0)), STG_E_ACCESSDENIED);
    stream->Release();

    MemoryStream* writeOnly = MemoryStream::Create({1, 2, 3}, STGM_WRITE);
    BYTE read[1] = {};
    EXPECT_EQ(writeOnly->Read(read, 1, nullptr), STG_E_ACCESSDENIED);
    EXPECT_EQ(writeOnly->SetSize(Size(1)), S_OK);
    EXPECT_EQ(writeOnly->Bytes(), (Bytes{1}));
    writeOnly->Release();
}

TEST(MemoryStream, AnswersItsInterfacesOnly)
{
    MemoryStream* stream = MemoryStream::Create();
    // Each successful query adds a reference, which is released at once; the final Release
    // returning 0 proves that none is left over.
    for (const IID* iid : {&IID_IUnknown, &IID_ISequentialStream, &IID_IStream}) {
        void* object = nullptr;
        ASSERT_EQ(stream->QueryInterface(*iid, &object), S_OK);
        EXPECT_EQ(object, static_cast<IStream*>(stream));
        static_cast<IUnknown*>(object)->Release();
    }
    // Starting from a non-null pointer shows that the refusal overwrites it; clone below works the
    // same way.
    void* object = stream;
    EXPECT_EQ(stream->QueryInterface(IID_IPersistStream, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    IStream* clone = stream;
    EXPECT_EQ(stream->Clone(&clone), E_NOTIMPL);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(stream->Release(), 0u);
}

TEST(MemoryStream, InjectedReadFaults)
{
    // A limit delivers what is left of it and fails that read; chunks shorten reads only.
    MemoryStream* stream = MemoryStream::Create(Bytes(100, 7));
    // Of the limit of 10, chunks of 4 take 4 and 4; the third read gets the remaining 2 and fails,
    // and the fourth gets 0. The position ends at 10, so bytes delivered by a failing read still
    // count.
    stream->Faults().readLimit = 10;
    stream->Faults().readChunk = 4;
    BYTE buffer[100] = {};
    ULONG got = 0;
    EXPECT_EQ(stream->Read(buffer, 100, &got), S_OK);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(stream->Read(buffer, 100, &got), S_OK);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(stream->Read(buffer, 100, &got), STG_E_READFAULT);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(stream->Read(buffer, 100, &got), STG_E_READFAULT);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(stream->Position(), 10u);
    stream->Release();
}

TEST(MemoryStream, InjectedWriteSeekCommitAndStatFaults)
{
    MemoryStream* stream = MemoryStream::Create();
    // The first write uses 4 of the 5 bytes; the second stores 1 and then reports a full medium.
    stream->Faults().writeLimit = 5;
    // One seek works and the next one fails, leaving both the position and the caller's output as
    // they were.
    stream->Faults().seeksBeforeFailure = 1;
    stream->Faults().failCommit = true;
    stream->Faults().failStat = true;
    stream->Faults().failSetSize = true;

    const BYTE data[4] = {1, 2, 3, 4};
    ULONG written = 0;
    EXPECT_EQ(stream->Write(data, 4, &written), S_OK);
    EXPECT_EQ(stream->Write(data, 4, &written), STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 1u);
    EXPECT_EQ(stream->Bytes(), (Bytes{1, 2, 3, 4, 1}));

    EXPECT_EQ(stream->Seek(Move(0), STREAM_SEEK_SET, nullptr), S_OK);
    ULARGE_INTEGER here{};
    here.QuadPart = 99;
    EXPECT_EQ(stream->Seek(Move(3), STREAM_SEEK_SET, &here), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(here.QuadPart, 99u);
    EXPECT_EQ(stream->Position(), 0u);

    STATSTG stat{};
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), STG_E_ACCESSDENIED);
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), STG_E_CANTSAVE);
    // The failed resize keeps all 5 bytes.
    EXPECT_EQ(stream->SetSize(Size(0)), STG_E_MEDIUMFULL);
    EXPECT_EQ(stream->Bytes().size(), 5u);
    EXPECT_EQ(stream->Events(Kind::Commit).size(), 1u);
    EXPECT_EQ(stream->Events(Kind::Stat).back().code, STG_E_ACCESSDENIED);
    stream->Release();
}

TEST(MemoryStream, CopyToMovesTheBytesFromThePosition)
{
    MemoryStream* source = MemoryStream::Create(Bytes(5000, 3));
    MemoryStream* target = MemoryStream::Create();
    ASSERT_EQ(source->Seek(Move(1000), STREAM_SEEK_SET, nullptr), S_OK);
    ULARGE_INTEGER read{};
    ULARGE_INTEGER written{};
    // Asking for more than is left isn't an error: 5000 bytes less the 1000 skipped leaves 4000,
    // and both counts report that.
    EXPECT_EQ(source->CopyTo(target, Size(10000), &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 4000u);
    EXPECT_EQ(written.QuadPart, 4000u);
    EXPECT_EQ(target->Bytes(), Bytes(4000, 3));
    source->Release();
    target->Release();
}

// Gives each file test a folder of its own and removes it afterwards with whatever the streams
// left in it.
class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time in several
        // processes out of each other's folder.
        mFolder =
            std::filesystem::temp_directory_path() / ("recurra-filestream-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    std::u16string PathOf(const char* name) const { return Utf8ToUtf16((mFolder / name).string()); }
    Bytes Contents(const char* name) const
    {
        std::ifstream in(mFolder / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path mFolder;
};

TEST_F(FileStreamTest, CreatesWritesAndReadsBack)
{
    FileStream* stream = nullptr;
    ASSERT_EQ(FileStream::Open(PathOf("data.bin").c_str(), STGM_READWRITE | STGM_CREATE, &stream), S_OK);
    const BYTE data[] = {10, 20, 30, 40};
    EXPECT_EQ(stream->Write(data, 4, nullptr), S_OK);
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 4u);
    EXPECT_EQ(stat.grfMode & STGM_ACCESS_MASK, STGM_READWRITE);
    // Seeking back to 1 skips the 10, and the read for 10 bytes stops at the end of the file with
    // three.
    ASSERT_EQ(stream->Seek(Move(1), STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(ReadAll(stream, 10), (Bytes{20, 30, 40}));
    EXPECT_EQ(stream->SetSize(Size(2)), S_OK);
    stream->Release();
    EXPECT_EQ(Contents("data.bin"), (Bytes{10, 20}));

    // Reading only: the file stays as it is and refuses writes.
    ASSERT_EQ(FileStream::Open(PathOf("data.bin").c_str(), STGM_READ, &stream), S_OK);
    EXPECT_EQ(stream->Write(data, 1, nullptr), STG_E_ACCESSDENIED);
    EXPECT_EQ(ReadAll(stream, 10), (Bytes{10, 20}));
    // The refused write is logged beside the read.
    EXPECT_EQ(stream->Log().size(), 2u);
    stream->Release();

    // Creating again empties it.
    ASSERT_EQ(FileStream::Open(PathOf("data.bin").c_str(), STGM_WRITE | STGM_CREATE, &stream), S_OK);
    stream->Release();
    EXPECT_TRUE(Contents("data.bin").empty());
}

TEST_F(FileStreamTest, MissingFilesAndFoldersAreRefused)
{
    // Any non-null value would do; it's never dereferenced, and Open must replace it with null on
    // failure.
    FileStream* stream = reinterpret_cast<FileStream*>(this);
    EXPECT_EQ(FileStream::Open(PathOf("missing.bin").c_str(), STGM_READ, &stream), STG_E_FILENOTFOUND);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(FileStream::Open(PathOf("no-folder/x.bin").c_str(), STGM_WRITE | STGM_CREATE, &stream),
              STG_E_FILENOTFOUND);
    // A folder exists but can't be opened as a stream, hence another code than for a missing file.
    EXPECT_EQ(FileStream::Open(Utf8ToUtf16(mFolder.string()).c_str(), STGM_READ, &stream), STG_E_ACCESSDENIED);
    EXPECT_EQ(FileStream::Open(u"", STGM_READ, &stream), STG_E_FILENOTFOUND);
}

TEST_F(FileStreamTest, InjectedFaultsApplyToFilesToo)
{
    FileStream* stream = nullptr;
    ASSERT_EQ(FileStream::Open(PathOf("data.bin").c_str(), STGM_READWRITE | STGM_CREATE, &stream), S_OK);
    stream->Faults().writeLimit = 3;
    stream->Faults().failCommit = true;
    const BYTE data[] = {1, 2, 3, 4};
    ULONG written = 0;
    EXPECT_EQ(stream->Write(data, 4, &written), STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), STG_E_CANTSAVE);
    stream->Release();
    // The three bytes within the limit are in the file although both the write and the commit
    // failed.
    EXPECT_EQ(Contents("data.bin"), (Bytes{1, 2, 3}));
}

} // namespace
