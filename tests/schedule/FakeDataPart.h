// The data part of a data file: its sample intervals (the file's and one per channel), its
// data input's answer to whether it can sample, its records, channels with their titles and
// places (a place's value is block x 1000 + offset), and the comments at a place; and the
// channel settings, one channel on unless a test says otherwise.
// The part and the settings live in a data file: reference counts are kept. The comment
// enumerators and items are made per call and go with their last reference.
#pragma once

#include "FakeComBasics.h"
#include "host/api/IKymoChannelSettings.h"
#include "host/api/IKymoCommentSource.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataPart.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ScheduleFakes {

// One comment as the data file keeps it.
struct Comment {
    LONG flags;
    LONG channel;
    // Kept as one number, block x 1000 + offset, so that FindComments can compare places with a
    // single equality test.
    LONGLONG position;
    std::u16string text;
    LONG kind;
};

// Holds its own copy of the comment, so it stays valid after the enumerator is gone or the data
// file's list changes. GetComment splits the stored place back into its two halves: 4250 becomes
// offset 250 (4250 % 1000) and block 4 (4250 / 1000), in that member order.
class FakeCommentItem final : public MadePerCall<IKymoCommentItem> {
public:
    explicit FakeCommentItem(const Comment& comment) : comment(comment) {}
    Comment comment;

    SCHEDULE_FAKE_NO_INTERFACES
    HRESULT STDMETHODCALLTYPE GetComment(LONG* kind, LONG* channel, KymoDataPosition* position,
                                         IVYRString** text) override
    {
        *kind = comment.kind;
        *channel = comment.channel;
        *position = {static_cast<LONG>(comment.position % 1000), static_cast<LONG>(comment.position / 1000)};
        *text = NewString(comment.text);
        return S_OK;
    }

private:
    // Private, so an item cannot be a local or a member of something else. Deletion through the
    // base still reaches it because the base's destructor is virtual.
    ~FakeCommentItem() override = default;
};

// Walks a private snapshot of the matching comments, forward only. Changes to the data file's list
// after FindComments don't show up here.
class FakeCommentEnumerator final : public MadePerCall<IKymoCommentEnumerator> {
public:
    explicit FakeCommentEnumerator(std::vector<Comment> comments) : comments(std::move(comments)) {}
    std::vector<Comment> comments;
    // Index of the comment to hand out next. It moves on only when an item is really delivered, so
    // a refused call loses nothing.
    std::size_t next = 0;

    SCHEDULE_FAKE_NO_INTERFACES
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IKymoCommentItem** items, ULONG* fetched) override
    {
        *fetched = 0;
        // Items are handed out strictly one at a time: a request for two gets S_FALSE and a
        // fetched count of 0 even while comments remain. The items array is left unwritten in that
        // case.
        if (count != 1 || next >= comments.size())
            return S_FALSE;
        items[0] = new FakeCommentItem(comments[next++]);
        *fetched = 1;
        return S_OK;
    }

private:
    ~FakeCommentEnumerator() override = default;
};

class FakeDataPart final : public IKymoDataPart,
                           public IKymoDataDocument,
                           public IKymoDataInput,
                           public IKymoCommentSource {
public:
    // Sampling
    double fileInterval = 0.001;
    // Indexed by channel and independent of channelCount. With the defaults channel 0 answers
    // 0.001 and channel 1 gets E_INVALIDARG; a test that samples more channels must add entries.
    std::vector<double> channelIntervals{0.001};
    // Filled before the channel is checked, so queries that fail are noted too.
    std::vector<std::pair<LONG, LONG>> intervalQueries; // {kind, record}
    // Decides whether QueryInterface offers the IKymoDataInput face at all; canSample only matters
    // to a caller that got that face.
    bool answersDataInput = true;
    bool canSample = true;
    VYR::String samplingMessage;
    // Returned after the answer and message have been written, so a test can combine a failure
    // code with any of them.
    HRESULT checkResult = S_OK;
    // Records and places
    LONG currentBlock = 4;
    // Answered as it stands; it is not derived from the title or interval vectors, so a test that
    // changes one must adjust the others itself.
    LONG channelCount = 2;
    std::vector<std::u16string> channelTitles{u"ECG", u"BP"}; // a channel beyond them has none
    std::vector<std::pair<LONG, LONG>> titleQueries;          // {kind, record}
    LONGLONG bytesPerChannel = 0;
    // One answer for every block and channel. With the default current block 4 the end lies at
    // place 4250.
    LONG blockEnd = 250;
    // Borrowed, not owned: the list must outlive this object's use of it. It is read anew on each
    // FindComments call, and null means no comments.
    std::vector<Comment>* comments = nullptr; // the data file's
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // The object has several interface bases, so a plain conversion to IUnknown would be
        // ambiguous. Going through this one base gives the single identity pointer that COM
        // expects.
        IKymoDataPart* part = this;
        return AnswerFaces(iid, object, part,
                           {{IID_IKymoDataPart, part},
                            {IID_IKymoDataDocument, static_cast<IKymoDataDocument*>(this)},
                            {IID_IKymoDataInput, static_cast<IKymoDataInput*>(this), answersDataInput},
                            {IID_IKymoCommentSource, static_cast<IKymoCommentSource*>(this)}});
    }
    SCHEDULE_FAKE_COUNTING

    // IKymoDataPart
    HRESULT STDMETHODCALLTYPE GetSampleInterval(LONG which, DOUBLE* seconds) override
    {
        // Only the file's own interval is answered here; channel intervals come from
        // GetChannelSampleInterval. On refusal the output is left untouched.
        if (which != kSampleIntervalOfFile)
            return E_INVALIDARG;
        *seconds = fileInterval;
        return S_OK;
    }

    // IKymoDataInput
    HRESULT STDMETHODCALLTYPE CheckSampling(IVYRString** message, VARIANT_BOOL* able) override
    {
        *able = canSample ? VARIANT_TRUE : VARIANT_FALSE;
        *message = nullptr;
        // An empty message is reported as a null pointer, not as an empty string. Otherwise the
        // caller gets a reference of its own, so its Release leaves samplingMessage intact.
        if (!samplingMessage.IsEmpty()) {
            *message = samplingMessage.Interface();
            (*message)->AddRef();
        }
        return checkResult;
    }

    // IKymoDataDocument
    LONG STDMETHODCALLTYPE GetCurrentBlock() override { return currentBlock; }
    LONG STDMETHODCALLTYPE GetChannelCount() override { return channelCount; }
    HRESULT STDMETHODCALLTYPE GetChannelTitle(LONG kind, LONG channel, LONG record, IVYRString** title) override
    {
        // Noted before the range check, so the log also shows queries for channels without a
        // title.
        titleQueries.emplace_back(kind, record);
        *title = nullptr;
        // The title is already null at this point, so a failed call never leaves a stale pointer
        // with the caller.
        if (channel < 0 || channel >= static_cast<LONG>(channelTitles.size()))
            return E_INVALIDARG;
        *title = NewString(channelTitles[static_cast<std::size_t>(channel)]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBlockEnd(LONG, LONG, LONG* offset) override
    {
        *offset = blockEnd;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG kind, LONG record, LONG channel, DOUBLE* seconds) override
    {
        intervalQueries.emplace_back(kind, record);
        // Negative numbers must be refused before the cast to size_t, which would turn them into
        // huge indexes. The output is not written on failure.
        if (channel < 0 || channel >= static_cast<LONG>(channelIntervals.size()))
            return E_INVALIDARG;
        *seconds = channelIntervals[static_cast<std::size_t>(channel)];
        return S_OK;
    }
    LONGLONG STDMETHODCALLTYPE ConvertPosition(KymoDataPosition* position) override
    {
        // The block is widened before multiplying: block 3000000 gives 3000000000, which no longer
        // fits a 32-bit LONG.
        return LONGLONG{position->block} * 1000 + position->offset;
    }
    LONGLONG STDMETHODCALLTYPE GetBlockBytes(LONG) override { return bytesPerChannel; }

    // IKymoCommentSource
    HRESULT STDMETHODCALLTYPE FindComments(IUnknown*, LONG, const KymoDataPosition* position, const KymoCommentFilter*,
                                           IKymoCommentEnumerator** out) override
    {
        // Collects exact matches only: block 4 with offset 250 finds comments at 4250, not at
        // 4249. The filter is ignored, and without a match the caller still gets S_OK and an
        // enumerator, an empty one.
        std::vector<Comment> near;
        const LONGLONG value = LONGLONG{position->block} * 1000 + position->offset;
        if (comments != nullptr) {
            for (const Comment& comment : *comments) {
                if (comment.position == value)
                    near.push_back(comment);
            }
        }
        *out = new FakeCommentEnumerator(std::move(near));
        return S_OK;
    }

    // The data document's slots for records from a data source and for the calculation engine,
    // and the data input's for such records: nothing of the schedule's calls them.
    HRESULT STDMETHODCALLTYPE GetRecordEnd(LONG, KymoDataPosition*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTickInterval(LONG, LONG, DOUBLE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelData(LONG, LONG, KymoDataPosition, LONG, LONG, IEnumFloatEx**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetRunningTick(KymoDataPosition, LONGLONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindPosition(KymoDataPosition, KymoDataPosition*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelReader(LONG, LONG, LONG, IKymoChannelReader**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE PrepareInput(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StartRecord(LONG, IKymoDataSource*, DOUBLE, KymoRecordStart, LONG, LONG, SHORT) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE AddTicks(LONG, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StopInput(LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FinishRecord(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetupChannel(LONGLONG, VARIANT_BOOL, IUnknown*, KymoRational, KymoRational, DWORD,
                                           IKymoDataSource*) override
    {
        return E_NOTIMPL;
    }

    // Slots 20, 60 and 77 are the data document's.
    // clang-format off
    SCHEDULE_FAKE_SLOTS_3_TO_9
    SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25)
    SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(27) SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29)
    SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34) SCHEDULE_FAKE_SLOT(35)
    SCHEDULE_FAKE_SLOT(36) SCHEDULE_FAKE_SLOT(37) SCHEDULE_FAKE_SLOT(38) SCHEDULE_FAKE_SLOT(39)
    SCHEDULE_FAKE_SLOT(40) SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(47)
    SCHEDULE_FAKE_SLOT(48) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT_DECADE(5)
    SCHEDULE_FAKE_SLOT(61) SCHEDULE_FAKE_SLOT(62) SCHEDULE_FAKE_SLOT(63) SCHEDULE_FAKE_SLOT(64) SCHEDULE_FAKE_SLOT(65)
    SCHEDULE_FAKE_SLOT(66) SCHEDULE_FAKE_SLOT(67) SCHEDULE_FAKE_SLOT(68) SCHEDULE_FAKE_SLOT(69)
    SCHEDULE_FAKE_SLOT(70) SCHEDULE_FAKE_SLOT(71) SCHEDULE_FAKE_SLOT(72) SCHEDULE_FAKE_SLOT(73) SCHEDULE_FAKE_SLOT(74)
    SCHEDULE_FAKE_SLOT(75) SCHEDULE_FAKE_SLOT(76)
    // clang-format on
};

class FakeChannelSettings final : public IKymoChannelSettings {
public:
    // Its size is also the channel count that GetChannelCount answers, so adding an entry adds a
    // channel.
    std::vector<bool> on{true}; // one entry per channel
    LONG references = 0;

    SCHEDULE_FAKE_NO_INTERFACES
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetChannelCount(LONG* count) override
    {
        *count = static_cast<LONG>(on.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsChannelOn(LONG channel, VARIANT_BOOL* out) override
    {
        // With the default single entry, channel 0 is on and channel 1 is refused rather than
        // reported as off.
        if (channel < 0 || channel >= static_cast<LONG>(on.size()))
            return E_INVALIDARG;
        *out = on[static_cast<std::size_t>(channel)] ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
};

} // namespace ScheduleFakes
