// What a data file answers a module's schedule document: its blocks and places, its comments
// found by place and kind, where it lies, and whether it is signed or under GLP rules.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/api/IKymoCommentSource.h"
#include "host/api/IKymoDocumentLocation.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "host/app/DataPlace.h"
#include "host/app/DocumentManager.h"
#include "host/app/HostMessageIds.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/WideChar.h"

namespace {

using Kymorex::DataComment;
using Kymorex::DataDocument;
using Kymorex::DataFileContent;
using Kymorex::DocumentManager;
using Kymorex::PositionValue;

// The two kinds must differ: comment "c" below shares its place and channel with "a", so its kind
// alone keeps it out of the filtered searches.
constexpr LONG kKind = 0x00450000;
constexpr LONG kOtherKind = 0x00460000;

// A new manager for each test, so files opened in one test are not still open in the next.
struct DataFilePartsTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());

    // Puts the content into the manager's store first and then opens it by path, so the tests ask
    // a document that came out of the store. The checks are EXPECT because gtest's ASSERT macros
    // return without a value, which a function with a result cannot do.
    ComPtr<DataDocument> Open(const std::u16string& path, const DataFileContent& content)
    {
        std::string error;
        EXPECT_TRUE(manager->Store().Save(path, content, error)) << error;
        DataDocument* document = nullptr;
        EXPECT_EQ(manager->Open(path, &document), S_OK);
        return ComPtr<DataDocument>::Adopt(document);
    }

    // Two channels (1 and 2 ms) and two blocks: 10 s computed from the rates, and one whose
    // samples were kept.
    static DataFileContent TwoBlocks()
    {
        DataFileContent content;
        content.channels = {{0.001, true}, {0.002, true}};
        Kymorex::RecordedBlock first;
        // No samples are set for this block, so its end has to come from length and rate: 10 s at
        // 0.001 s a tick gives offset 10000.
        first.seconds = 10;
        first.intervals = {0.001, 0.002};
        Kymorex::RecordedBlock second;
        // The 2 s would give 2000 ticks, but the kept samples reach only 1.5 s (1500 at 1 ms, 750
        // at 2 ms). The end expected below is 1500, which shows that kept samples win over the
        // computed length.
        second.seconds = 2;
        second.intervals = {0.001, 0.002};
        second.samples = {std::vector<float>(1500), std::vector<float>(750)};
        content.blocks = {first, second};
        // Offset comes first and block second, as in KymoDataPosition.
        auto at = [](LONG offset, LONG block) { return PositionValue({offset, block}); };
        // "b", "c" and "d" each differ from "a" in one thing: channel, kind or offset. "e" lies at
        // the start of the second block and "f" exactly at the end of the first. The second field
        // is the channel, with -1 for a comment on every channel.
        content.comments = {
            {0, -1, at(0, 0), u"a", kKind, 0},      {0, 1, at(0, 0), u"b", kKind, 0},
            {0, -1, at(0, 0), u"c", kOtherKind, 0}, {0, -1, at(5, 0), u"d", kKind, 0},
            {0, -1, at(0, 1), u"e", kKind, 0},      {0, -1, at(10000, 0), u"f", kKind, 0},
        };
        return content;
    }
};

// Reads the enumerator to its end and keeps the order it gives, so a comparison with the result
// checks order as well as content.
std::vector<std::u16string> Drain(IKymoCommentEnumerator* comments)
{
    std::vector<std::u16string> texts;
    // The bound ends the loop even if an enumerator keeps answering S_OK, so a mistake there shows
    // as a wrong list and not as a hang.
    for (int guard = 0; guard < 100; ++guard) {
        IKymoCommentItem* item = nullptr;
        ULONG fetched = 0;
        if (comments->Next(1, &item, &fetched) != S_OK)
            break;
        auto held = ComPtr<IKymoCommentItem>::Adopt(item);
        IVYRString* text = nullptr;
        // Kind, channel and place are passed as null because they are not wanted here; the call
        // still has to succeed and give the text.
        EXPECT_EQ(item->GetComment(nullptr, nullptr, nullptr, &text), S_OK);
        texts.push_back(TextOf(text));
        text->Release();
    }
    return texts;
}

TEST_F(DataFilePartsTest, BlocksChannelsAndPlacesAreThoseOfTheRecordings)
{
    ComPtr<DataDocument> file = Open(u"D:\\rats\\Rat 1.vyrkym", TwoBlocks());
    ComPtr<IKymoDataDocument> data = QueryAs<IKymoDataDocument>(file->Identity(), IID_IKymoDataDocument);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetChannelCount(), 2);
    EXPECT_EQ(file->GetNumberOfChannels(0), 2);
    // Channel indexes start at 0 while the default titles count from 1, so index 1 is "Channel 2".
    // The values 2 and -1 lie just outside the range on either side.
    for (const LONG channel : {0, 1, 2, -1}) {
        SCOPED_TRACE(channel);
        IVYRString* title = nullptr;
        EXPECT_EQ(data->GetChannelTitle(kChannelTitleNow, channel, kChannelTitleNow, &title),
                  channel == 0 || channel == 1 ? S_OK : E_INVALIDARG);
        // A refused channel has to read as empty text, whether no string or an empty one was
        // given; the release that follows is for a string that exists.
        EXPECT_EQ(TextOf(title), channel == 0 ? u"Channel 1" : channel == 1 ? u"Channel 2" : u"");
        if (title != nullptr)
            title->Release();
    }
    // The last block's fastest channel: its 1500 kept samples of 4 bytes.
    EXPECT_EQ(data->GetBlockBytes(0), 6000);

    const struct {
        LONG block;
        HRESULT result;
        LONG end;
    } ends[] = {{0, S_OK, 10000}, {1, S_OK, 1500}, {2, E_INVALIDARG, 0}, {-1, E_INVALIDARG, 0}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.block);
        // Starts at a value no row expects, so a refused block passes only if the call itself
        // writes 0.
        LONG end = 7;
        EXPECT_EQ(data->GetBlockEnd(0, e.block, &end), e.result);
        EXPECT_EQ(end, e.end);
    }

    // Offsets are held within the block: 20000 becomes 10000 and -3 becomes 0. A block below the
    // first becomes 0, and one past the last becomes 2, the number the next recording will get,
    // where offset 7 stays as it is.
    const struct {
        KymoDataPosition given;
        KymoDataPosition converted;
    } places[] = {
        {{5, 0}, {5, 0}},  {{20000, 0}, {10000, 0}},
        {{-3, 1}, {0, 1}}, {{7, 9}, {7, 2}}, // the block sampling adds next: no end yet
        {{1, -1}, {1, 0}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(std::to_string(p.given.offset) + " in " + std::to_string(p.given.block));
        // ConvertPosition changes the place it is given, so it works on a copy. The corrected
        // place comes back twice, packed in the result and in the structure, and both are checked.
        KymoDataPosition place = p.given;
        EXPECT_EQ(data->ConvertPosition(&place), PositionValue(p.converted));
        EXPECT_EQ(place.offset, p.converted.offset);
        EXPECT_EQ(place.block, p.converted.block);
    }

    // The block being recorded; once it is stored, still that one, however late the message
    // of its start comes.
    EXPECT_EQ(data->GetCurrentBlock(), 1);
    // Recording adds block 2 after the stored blocks 0 and 1. The event loop does not run between
    // start, stop and the questions, so the answers cannot rest on a delivered message.
    ASSERT_EQ(file->RecordFor(1.0), S_OK);
    EXPECT_EQ(data->GetCurrentBlock(), 2);
    ASSERT_EQ(file->StopSampling(), S_OK);
    EXPECT_EQ(data->GetCurrentBlock(), 2);
}

TEST_F(DataFilePartsTest, CommentsAreFoundByPlaceKindAndChannel)
{
    ComPtr<DataDocument> file = Open(u"D:\\rats\\Rat 1.vyrkym", TwoBlocks());
    ComPtr<IKymoCommentSource> source = QueryAs<IKymoCommentSource>(file->Identity(), IID_IKymoCommentSource);
    ASSERT_TRUE(source);

    // The filter's first number is the offset where the search stops, itself excluded; the search
    // starts at the place. From offset 0, a limit of 6 takes in "d" at 5, while a limit of 1
    // leaves just what lies at 0.
    struct Case {
        const char* name;
        LONG channel;
        KymoDataPosition place;
        bool filtered;
        KymoCommentFilter filter;
        std::vector<std::u16string> found;
    };
    // The channel is matched exactly: -1 finds comments made on every channel and not those of
    // channel 1, and 1 finds "b" but not "a". Only kCommentsOnAnyChannel takes both.
    const Case cases[] = {
        {"any channel, exactly there", kCommentsOnAnyChannel, {0, 0}, true, {1, kKind}, {u"a", u"b"}},
        {"every channel only", -1, {0, 0}, true, {1, kKind}, {u"a"}},
        {"one channel", 1, {0, 0}, true, {1, kKind}, {u"b"}},
        {"up to an offset", kCommentsOnAnyChannel, {0, 0}, true, {6, kKind}, {u"a", u"b", u"d"}},
        {"the next block's start is not this one's end", kCommentsOnAnyChannel, {0, 1}, true, {1, kKind}, {u"e"}},
        {"at a block's end", kCommentsOnAnyChannel, {10000, 0}, true, {10001, kKind}, {u"f"}},
        {"without a filter: any kind, exactly there", kCommentsOnAnyChannel, {0, 0}, false, {}, {u"a", u"b", u"c"}},
        {"nothing there", kCommentsOnAnyChannel, {3, 0}, true, {4, kKind}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IKymoCommentEnumerator* found = nullptr;
        // A null filter is a search of its own: it drops the kind and keeps the exact place, which
        // is why "c" turns up in that case.
        ASSERT_EQ(source->FindComments(nullptr, c.channel, &c.place, c.filtered ? &c.filter : nullptr, &found), S_OK);
        auto held = ComPtr<IKymoCommentEnumerator>::Adopt(found);
        EXPECT_EQ(Drain(found), c.found);
    }

    // An item tells its place back as a position, and a short answer says so.
    const KymoDataPosition end{10000, 0};
    const KymoCommentFilter filter{10001, kKind};
    IKymoCommentEnumerator* found = nullptr;
    ASSERT_EQ(source->FindComments(nullptr, kCommentsOnAnyChannel, &end, &filter, &found), S_OK);
    auto held = ComPtr<IKymoCommentEnumerator>::Adopt(found);
    IKymoCommentItem* items[2] = {};
    // More than one item asked for without a place for the count is refused, since the caller
    // could not tell how many came. The refused call must not use up "f", which the next call
    // still has to deliver.
    EXPECT_EQ(found->Next(2, items, nullptr), E_POINTER);
    ULONG fetched = 0;
    // Two were asked for and one is there: S_FALSE marks the short answer, and the count says that
    // only items[0] holds a reference to take over.
    EXPECT_EQ(found->Next(2, items, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    auto item = ComPtr<IKymoCommentItem>::Adopt(items[0]);
    LONG kind = 0;
    LONG channel = 0;
    KymoDataPosition place{};
    IVYRString* text = nullptr;
    ASSERT_EQ(item->GetComment(&kind, &channel, &place, &text), S_OK);
    auto heldText = ComPtr<IVYRString>::Adopt(text);
    EXPECT_EQ(kind, kKind);
    EXPECT_EQ(channel, -1);
    EXPECT_EQ(place.offset, 10000);
    EXPECT_EQ(place.block, 0);
    EXPECT_EQ(TextOf(text), u"f");
    // Asking again at the end stays S_FALSE with a count of 0, so the slot in items must not be
    // adopted a second time.
    EXPECT_EQ(found->Next(1, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

TEST_F(DataFilePartsTest, TheFileAndItsFolderObjectTellWhereItLies)
{
    // This setting belongs to the platform layer and not to the manager, so it outlasts the test
    // unless it is put back at the end.
    PlatformFiles::SetDocumentsFolder(u"/home/lab/Documents");
    IUnknown* created = nullptr;
    ASSERT_EQ(manager->NewDocument(0, &created), S_OK);
    // Keeps the new document alive to the end of the test; the raw pointer is used again after the
    // loop.
    auto unsaved = ComPtr<IUnknown>::Adopt(created);
    ComPtr<DataDocument> inFolder = Open(u"D:\\rats\\Rat 1.vyrkym", {});
    ComPtr<DataDocument> atRoot = Open(u"C:\\Rat 2.vyrkym", {});
    // A file in a drive's root keeps the backslash, since "C:" alone means the current folder of
    // that drive on Windows. A document that was not saved has an empty folder, not an error.
    const struct {
        IUnknown* file;
        std::u16string folder;
    } cases[] = {
        {inFolder->Identity(), u"D:\\rats"},
        {atRoot->Identity(), u"C:\\"},
        {unsaved.Get(), u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.folder));
        ComPtr<IKymoDocumentContainer> container = QueryAs<IKymoDocumentContainer>(c.file, IID_IKymoDocumentContainer);
        ASSERT_TRUE(container);
        // The container's GetFolder gives an object, while the GetFolder of IKymoDocumentLocation
        // further down gives text.
        IUnknown* folderObject = nullptr;
        ASSERT_EQ(container->GetFolder(&folderObject), S_OK);
        auto folder = ComPtr<IUnknown>::Adopt(folderObject);
        // The folder object is no way into the file: watching it must not mean watching the file.
        EXPECT_FALSE(QueryAs<ISubject>(folder.Get(), IID_ISubject));
        // COM objects are the same exactly when their IUnknown pointers are equal, so this shows
        // that the folder is an object of its own.
        EXPECT_NE(QueryAs<IUnknown>(folder.Get(), IID_IUnknown).Get(), c.file);

        // The folder object and the file itself both offer the location and must agree on both
        // folders.
        for (IUnknown* asked : {folder.Get(), c.file}) {
            ComPtr<IKymoDocumentLocation> location = QueryAs<IKymoDocumentLocation>(asked, IID_IKymoDocumentLocation);
            ASSERT_TRUE(location);
            IVYRString* text = nullptr;
            ASSERT_EQ(location->GetFolder(&text), S_OK);
            EXPECT_EQ(TextOf(text), c.folder);
            text->Release();
            ASSERT_EQ(location->GetDefaultFolder(&text), S_OK);
            EXPECT_EQ(TextOf(text), u"/home/lab/Documents");
            text->Release();
        }
    }

    // With no documents folder to be had, the call reports E_FAIL and the text still reads as
    // empty.
    PlatformFiles::FailDocumentsFolder(true);
    ComPtr<IKymoDocumentLocation> location = QueryAs<IKymoDocumentLocation>(created, IID_IKymoDocumentLocation);
    IVYRString* text = nullptr;
    EXPECT_EQ(location->GetDefaultFolder(&text), E_FAIL);
    EXPECT_EQ(TextOf(text), u"");
    if (text != nullptr)
        text->Release();
    PlatformFiles::FailDocumentsFolder(false);
    PlatformFiles::SetDocumentsFolder(u"");
}

TEST_F(DataFilePartsTest, OnlyASignedOrGlpFileHasAGlpPartAndTheSignedState)
{
    // FindPart looks a part up by a number, here the one that HostMessageId makes from the part's
    // GUID.
    const DWORD glpClass = Kymorex::HostMessageId(GUID_HostGlpPart, 0);
    const struct {
        const char* name;
        bool glp;
        bool signedFile;
    } cases[] = {{"plain", false, false}, {"GLP", true, false}, {"signed", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFileContent content;
        content.glp = c.glp;
        content.signedFile = c.signedFile;
        // The case name goes into the path because opening a path that is already open gives back
        // that same file, and nothing closes the files between the cases.
        ComPtr<DataDocument> file = Open(u"D:\\rats\\" + Utf8ToUtf16(c.name) + u".vyrkym", content);
        // Either mark is enough, so "both" must answer just as "GLP" and "signed" do.
        const bool marked = c.glp || c.signedFile;

        ComPtr<IKymoDocumentSecurity> security =
            QueryAs<IKymoDocumentSecurity>(file->Identity(), IID_IKymoDocumentSecurity);
        ASSERT_TRUE(security);
        IUnknown* state = nullptr;
        ASSERT_EQ(security->GetSecurityState(&state), S_OK);
        auto heldState = ComPtr<IUnknown>::Adopt(state);
        ComPtr<IKymoSecurityState> second = QueryAs<IKymoSecurityState>(state, IID_IKymoSecurityState);
        ASSERT_TRUE(second);
        // A plain file has a security state too; what sets it apart is that this state does not
        // offer the signed interface.
        EXPECT_EQ(static_cast<bool>(QueryAs<IKymoSignedState>(second.Get(), IID_IKymoSignedState)), marked);

        ComPtr<IKymoDocumentContainer> container =
            QueryAs<IKymoDocumentContainer>(file->Identity(), IID_IKymoDocumentContainer);
        // A non-null start value shows that a search without a result writes null, which the
        // adoption below also relies on.
        IUnknown* part = reinterpret_cast<IUnknown*>(1);
        EXPECT_EQ(container->FindPart(glpClass, 0, &part), marked ? S_OK : S_FALSE);
        auto heldPart = ComPtr<IUnknown>::Adopt(part);
        EXPECT_EQ(part != nullptr, marked);
        // There is at most one GLP part, so index 1 finds nothing even in a marked file. That is
        // S_FALSE, a normal answer, while the negative index is refused as a wrong argument.
        EXPECT_EQ(container->FindPart(glpClass, 1, &part), S_FALSE);
        EXPECT_EQ(part, nullptr);
        EXPECT_EQ(container->FindPart(glpClass, -1, &part), E_INVALIDARG);
    }
}

} // namespace
