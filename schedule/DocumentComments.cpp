// The schedule's comments in its data file: "started" and "stopped" after each block, and the
// texts the engine asks for, each added at most once to a channel.
#include "schedule/Document.h"

#include "base/OFormatStringStream.h"
#include "base/StringOut.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoCommentSource.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageId.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "schedule/KymoSchedGlobal.h"

namespace KymoRecurra {

namespace {

constexpr UINT kCommentFormat = 158;
constexpr UINT kStartedWord = 159;
constexpr UINT kStoppedWord = 160;
constexpr UINT kCommentName = 116;
constexpr UINT kTxFormat = 204;

// As a SHORT this is -1, the value of VARIANT_TRUE; AddComment() only tells zero from non-zero.
constexpr SHORT kAtStart = static_cast<SHORT>(0xFFFF);
// Given to the host in place of a channel index; real channels count from 0.
constexpr LONG kAllChannels = -1;
// An enumerator that never ends must not hold the user interface.
constexpr int kMaxCommentsScanned = 100000;

// The comment texts, loaded once.
struct CommentTexts {
    VYR::String format;
    VYR::String started;
    VYR::String stopped;
    VYR::String name;
    VYR::String txFormat;

    CommentTexts()
    {
        HINSTANCE module = GetModuleInstance();
        LoadResourceString(format, module, kCommentFormat, true);
        LoadResourceString(started, module, kStartedWord, true);
        LoadResourceString(stopped, module, kStoppedWord, true);
        LoadResourceString(name, module, kCommentName, true);
        LoadResourceString(txFormat, module, kTxFormat, true);
    }
};

const CommentTexts& Texts()
{
    // If loading throws, the static stays unbuilt and the next call tries again.
    static const CommentTexts texts;
    return texts;
}

LONG CommentKind()
{
    // Shifted as an unsigned DWORD and only then made a LONG, so that a number with its top bit
    // set does not overflow a signed shift.
    static const LONG kind = static_cast<LONG>(DWORD{MessageClassNumber<GUID_HostCommentKinds>()} << 16);
    return kind;
}

VYR::String TextOf(IVYRString* text)
{
    VYR::String copy;
    copy.CopyFrom(text);
    return copy;
}

// Sets the fill value as well as every stored word, because IsAllChannels() demands both.
VYR::Bitset AllChannels()
{
    VYR::Bitset channels;
    channels.Rep()->SetFill(VYR::BitsetRep::kFillAll);
    for (ULONG i = 0; i < channels.Rep()->WordCount(); ++i)
        channels.Rep()->Words()[i] = 0xFFFFFFFFu;
    return channels;
}

// A set with every stored bit on but a fill of 0 is not "all": it names just those channels and is
// handled one by one.
bool IsAllChannels(const VYR::Bitset& channels)
{
    const VYR::BitsetRep* rep = channels.Rep();
    if (rep->Fill() == 0)
        return false;
    for (ULONG i = 0; i < rep->WordCount(); ++i) {
        if (rep->Words()[i] != 0xFFFFFFFFu)
            return false;
    }
    return true;
}
} // namespace

// A non-zero atStart puts the comment at offset 0 of the current block, zero at the block's end.
// E_FAIL covers a missing data document, a refusal by the host and also a comment that is already
// there.
HRESULT STDMETHODCALLTYPE Document::AddComment(IKymoDocument* hostDocument, IVYRString* text, SHORT atStart)
{
    if (mHostDocument == nullptr || hostDocument != mHostDocument)
        return S_OK;
    try {
        KymoDataPosition position{0, mBlockIndex};
        if (atStart == 0) {
            if (mDataDocumentIface == nullptr)
                return E_FAIL;
            // Starts at 0 so that the offset is defined even if GetBlockEnd() writes nothing.
            LONG end = 0;
            mDataDocumentIface->GetBlockEnd(0, mBlockIndex, &end);
            mCommentPosition = end;
            position.offset = mCommentPosition;
        }
        return AddCommentToChannels(AllChannels(), position, TextOf(text), CommentKind()) ? S_OK : E_FAIL;
    } catch (...) {
        return HResultFromException();
    }
}

bool Document::AddCommentToChannels(const VYR::Bitset& channels, const KymoDataPosition& position,
                                    const VYR::String& text, LONG kind)
{
    if (mDataDocumentIface == nullptr)
        return false;
    // ConvertPosition() changes its argument in place, hence the copy. The converted place serves
    // the search for duplicates, the returned value the adding itself.
    KymoDataPosition converted = position;
    const LONGLONG value = mDataDocumentIface->ConvertPosition(&converted);
    // One comment marked for all channels, instead of one copy on each.
    if (IsAllChannels(channels))
        return AddCommentToChannel(kAllChannels, converted, value, text, kind);
    bool added = false;
    const LONG end = channels.EndBit();
    for (LONG channel = 0; channel < end; ++channel) {
        if (channels.Test(static_cast<ULONG>(channel)))
            added = AddCommentToChannel(channel, converted, value, text, kind);
    }
    return added;
}

// Looks for the same comment at this place first and adds only if none is found, so false means
// either a duplicate or a refusal by the host. A data document without a comment source skips the
// search, and the comment is added unchecked.
bool Document::AddCommentToChannel(LONG channel, const KymoDataPosition& position, LONGLONG value,
                                   const VYR::String& text, LONG kind)
{
    ComPtr<IKymoCommentEnumerator> comments;
    if (ComPtr<IKymoCommentSource> source = QueryAs<IKymoCommentSource>(mDataDocument, IID_IKymoCommentSource)) {
        // The end lies one past the place: for offset 500 the search runs to 501.
        const KymoCommentFilter filter{position.offset + 1, kind};
        source->FindComments(nullptr, kCommentsOnAnyChannel, &position, &filter, comments.Out());
    }
    if (HasComment(comments.Get(), channel, text))
        return false;
    return mHostDocument->AddComment(0, channel, value, text.Interface(), kind) >= 0;
}

// Answers true only for a certain match; when it cannot tell, it says false and the comment gets
// added.
bool Document::HasComment(IKymoCommentEnumerator* comments, LONG channel, const VYR::String& text)
{
    // While sampling the block is still growing: places are not final yet.
    if (comments == nullptr || mSampling)
        return false;
    for (int scanned = 0; scanned < kMaxCommentsScanned; ++scanned) {
        ComPtr<IKymoCommentItem> item;
        ULONG fetched = 0;
        if (comments->Next(1, item.Out(), &fetched) != S_OK || fetched != 1 || !item)
            return false;
        LONG kind = 0;
        LONG itemChannel = 0;
        KymoDataPosition position{};
        VYR::String itemText;
        item->GetComment(&kind, &itemChannel, &position, VYR::RepOut(itemText));
        // Kind and place were already narrowed by the search, which covers any channel, so the
        // channel has to be compared here. A text on all channels (-1) therefore does not block
        // the same text on channel 2.
        if (itemChannel == channel && itemText == text)
            return true;
    }
    // Also reached when the scan limit runs out without a match.
    return false;
}

void Document::AddBlockComments(const VYR::LocalTime& start, const VYR::LocalTime& end)
{
    // The temporary string lives until the end of the statement, so its interface stays valid for
    // the whole call.
    AddComment(mHostDocument, CommentText(true, start).Interface(), kAtStart);
    AddComment(mHostDocument, CommentText(false, end).Interface(), 0);
}

// Builds the text from the loaded format, fed in this order: the name, the started or stopped
// word, then time and date parted by a space.
VYR::String Document::CommentText(bool started, const VYR::LocalTime& at) const
{
    const CommentTexts& texts = Texts();
    VYR::String who = texts.name;
    const KymoSchedGlobal& engine = SchedGlobal();
    if (engine.mHwType == kHwTypeTRPod) {
        VYR::OFormatStringStream tx(texts.txFormat);
        // Read when the text is made. AddBlockComments() makes both texts in one go, so the
        // "started" comment too carries the number of that later moment, not of the block's start.
        tx << engine.CurrentTxNumber();
        who = tx.str();
    }
    VYR::String when = at.TimeText();
    when.Append(u" ");
    when.Append(at.DateText(0));
    VYR::OFormatStringStream text(texts.format);
    text << who << (started ? texts.started : texts.stopped) << when;
    return text.str();
}

} // namespace KymoRecurra
