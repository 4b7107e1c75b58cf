// Small stand-ins for what the recording cycle talks to: host data files that record on the
// virtual clock (the block ends on the event queue after the seconds asked) and carry their
// schedule document, the host's document list, and a pod whose answers a test sets.
// They live in a fixture: reference counts are kept, nothing deletes itself.
#pragma once

#include "SharedFakes.h"
#include "base/String.h"
#include "hardware/BatteryState.h"
#include "hardware/HwTypeProxyBase.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentEnum.h"
#include "host/api/IKymoDocumentManager.h"
#include "host/api/IKymoRecordingControl.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "schedule/IKymoSchedDoc.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace CycleFakes {


// The clock reads in microseconds, so a reading of 2'500'000 becomes 2.5. Recording starts and the
// pod's selection and switch-on times all come from here, so a test can compare them directly.
inline double NowSeconds()
{
    return static_cast<double>(PlatformClock::NowUtc()) / 1e6;
}

// The recording unit behind a data file.
class FakeDevice final : public IUnknown {
public:
    LONG references = 0;

    // Refuses even IUnknown, with the output nulled first. A holder can only count references on
    // the pointer that GetDevice gave it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
};

// FakeDataFile drives `sampling` and `recording`: RecordFor raises both, and StopSampling and
// EndBlock lower them. `canSample` and `canRecord` are left for a test to set. The queries ignore
// which input or device they are asked about, so one state answers for all of them.
class FakeControl final : public IKymoRecordingControl {
public:
    bool sampling = false;
    bool recording = false;
    bool canSample = true;
    bool canRecord = true;
    LONG references = 0;
    FakeDevice device;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetInputCount(LONG, LONG* count) override
    {
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanStartRecording(LONG, VARIANT_BOOL* able) override
    {
        *able = canRecord ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsRecording(LONG, VARIANT_BOOL* out) override
    {
        *out = recording ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSampling(void*, VARIANT_BOOL* out) override
    {
        *out = sampling ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    // The device is a member, so it lives as long as the control. The added reference belongs to
    // the caller, who has to release it for `device.references` to balance.
    HRESULT STDMETHODCALLTYPE GetDevice(LONG, LONG, IUnknown** out) override
    {
        *out = &device;
        device.AddRef();
        return S_OK;
    }
    // A refusal shows only in `able`: the result is still S_OK and the message stays null, so a
    // caller must cope with a "no" that has no text.
    HRESULT STDMETHODCALLTYPE CanStartSampling(void*, VARIANT_BOOL* able, IVYRString** message) override
    {
        *able = canSample ? VARIANT_TRUE : VARIANT_FALSE;
        *message = nullptr;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(17)
    SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24)
    SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(27) SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29)
    SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34)
    // clang-format on
    HRESULT STDMETHODCALLTYPE GetSamplingSetup(IKymoSamplingSetup** out) override
    {
        *out = nullptr;
        // Success together with a null pointer, so a caller has to test the pointer and not only
        // the result.
        return S_OK;
    }
};

// The schedule document of a data file: it keeps the comments meant for its own file.
class FakeScheduleDocument final : public KymoRecurra::IKymoSchedDoc {
public:
    // Not counted. The owning FakeDataFile sets it to itself in its constructor, and AddComment
    // compares against this exact pointer.
    IKymoDocument* own = nullptr;
    std::vector<std::u16string> comments;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != KymoRecurra::IID_IKymoSchedDoc)
            return E_NOINTERFACE;
        *object = static_cast<KymoRecurra::IKymoSchedDoc*>(this);
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE IsSampling(VARIANT_BOOL* out) override
    {
        *out = VARIANT_FALSE;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE IsUnsaved(IKymoDocument*, VARIANT_BOOL* out) override
    {
        *out = VARIANT_FALSE;
        return E_FAIL;
    }
    // A comment for another document is dropped but still answers S_OK, so a test notices a
    // misdirected comment by its absence from `comments`, not by an error.
    HRESULT STDMETHODCALLTYPE AddComment(IKymoDocument* document, IVYRString* text, SHORT) override
    {
        if (document == own) {
            VYR::String copy;
            copy.CopyFrom(text);
            // The list element holds its own characters, so it outlives both `copy` and the
            // caller's string.
            comments.emplace_back(copy.View());
        }
        return S_OK;
    }
    SCHEDULE_FAKE_SLOT(6)
};

// The container side of a data file: it finds the file's schedule document.
class FakeContainer final : public IKymoDocumentContainer {
public:
    // Keeps a reference, not a copy: the schedule document must outlive the container.
    explicit FakeContainer(FakeScheduleDocument& schedule) : mSchedule(schedule) {}

    LONG references = 0;
    std::vector<DWORD> classesAsked;

    // A caller that got the container from FakeDataFile::QueryInterface cannot get back to the
    // document through it, since every request is refused here.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** folder) override
    {
        *folder = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindPart(DWORD classId, LONG, IUnknown** part) override
    {
        // Every class id gets the same schedule document. Asking for the wrong class therefore
        // does not fail; it can only be seen in `classesAsked`.
        classesAsked.push_back(classId);
        *part = &mSchedule;
        // The reference is counted on the schedule document, not on the container that found it.
        mSchedule.AddRef();
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23)
    SCHEDULE_FAKE_SLOT(24)
        // clang-format on

        private : FakeScheduleDocument& mSchedule;
};

// A data file. RecordFor samples until the block ends that many seconds later on the event
// queue; then `blockEnded` runs, as the host's end-of-block message would.
class FakeDataFile final : public IKymoDocument {
public:
    // One entry for each accepted RecordFor. `seconds` is the length asked for and is not
    // shortened when StopSampling ends the block early.
    struct Recording {
        double at; // UTC seconds
        double seconds;
    };

    FakeDataFile() { schedule.own = this; }
    // A copy would go wrong: `container` refers to this object's `schedule`, `schedule.own` points
    // at this object, and a queued block end captures its address.
    FakeDataFile(const FakeDataFile&) = delete;
    FakeDataFile& operator=(const FakeDataFile&) = delete;
    // The queued callback captures `this`, so a file destroyed in mid-block has to take its
    // pending end off the queue or it would run on a dead object.
    ~FakeDataFile() { EventQueue::Cancel(mBlockEnd); }

    FakeControl control;
    FakeScheduleDocument schedule;
    // Must stay declared after `schedule`, because members are initialised in declaration order
    // and destroyed in reverse.
    FakeContainer container{schedule};
    std::vector<Recording> recordings;
    std::function<void()> blockEnded;
    // Any value other than S_OK, S_FALSE included, makes RecordFor return it at once, with no
    // entry in `recordings` and no block started.
    HRESULT recordResult = S_OK;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDocument)
            *object = static_cast<IKymoDocument*>(this);
        else if (iid == IID_IKymoDocumentContainer)
            *object = static_cast<IKymoDocumentContainer*>(&container);
        else
            return E_NOINTERFACE;
        // The count goes up on the object handed out: the container's own count for the container
        // interface, the file's for the other two.
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** out) override
    {
        *out = nullptr;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE seconds) override
    {
        if (recordResult != S_OK)
            return recordResult;
        recordings.push_back({NowSeconds(), seconds});
        control.sampling = control.recording = true;
        // A block of 300 seconds is queued 300'000'000 microseconds ahead. The id is kept so that
        // StopSampling or the destructor can cancel it.
        mBlockEnd =
            EventQueue::ScheduleAfter(static_cast<PlatformClock::Microseconds>(seconds * 1e6), [this] { EndBlock(); });
        return S_OK;
    }
    // Ends the block early without running `blockEnded` inside the call: the end is posted and
    // arrives when the queue next runs. A second call finds `sampling` already false and does
    // nothing, so the block ends once.
    HRESULT STDMETHODCALLTYPE StopSampling() override
    {
        if (control.sampling) {
            // Without this the timed end would still fire later, and `blockEnded` would run twice
            // for one block.
            EventQueue::Cancel(mBlockEnd);
            mBlockEnd = EventQueue::Post([this] { EndBlock(); });
            // Lowered now and not left to EndBlock, so a caller that asks the control straight
            // after stopping already sees it idle.
            control.sampling = control.recording = false;
        }
        return S_OK;
    }
    // Stores nothing. CommentsWith sees only the comments that came through the schedule document.
    LONG STDMETHODCALLTYPE AddComment(LONG, LONG, LONGLONG, IVYRString*, LONG) override { return 0; }
    HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** out) override
    {
        *out = &control;
        // `control.references` thus shows how many holders have yet to release the control.
        control.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** out) override
    {
        *out = nullptr;
        return E_FAIL;
    }

    // Comments that name a given text.
    std::size_t CommentsWith(const std::u16string& part) const
    {
        std::size_t count = 0;
        // A comment counts once however often it contains the text, and an empty `part` matches
        // every comment.
        for (const std::u16string& comment : schedule.comments)
            count += comment.find(part) != std::u16string::npos ? 1 : 0;
        return count;
    }

    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23)
    SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(29) SCHEDULE_FAKE_SLOT(30)
    SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34) SCHEDULE_FAKE_SLOT(35)
    SCHEDULE_FAKE_SLOT(36) SCHEDULE_FAKE_SLOT(37) SCHEDULE_FAKE_SLOT(38) SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40)
    SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45)
    SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(51)
        // clang-format on

        private : void EndBlock()
    {
        // The id is spent once the event runs. It is cleared, and the flags are lowered, before
        // the callback: `blockEnded` may call RecordFor, whose new id and raised flags would
        // otherwise be wiped here.
        mBlockEnd = 0;
        control.sampling = control.recording = false;
        // Calling an empty std::function throws, and a test need not set one.
        if (blockEnded)
            blockEnded();
    }

    // The pending end of the block, timed or posted; 0 when there is none.
    EventQueue::ItemId mBlockEnd = 0;
};

// A cursor over borrowed pointers: `items` holds no references, so the documents must outlive the
// list's use. `next` only moves forward until EnumDocuments rewinds it.
class FakeDocumentList final : public IKymoDocumentEnum {
public:
    std::vector<IUnknown*> items;
    std::size_t next = 0;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IUnknown** documents, ULONG* fetched) override
    {
        *fetched = 0;
        // Hands out at most one document per call, whatever `count` asks, so a caller must go by
        // `fetched`. With two items the calls answer S_OK, S_OK, S_FALSE; the last leaves
        // `documents` untouched.
        if (count == 0 || next >= items.size())
            return S_FALSE;
        documents[0] = items[next++];
        documents[0]->AddRef();
        *fetched = 1;
        return S_OK;
    }
};

// The host's open documents.
class FakeDocumentManager final : public IKymoDocumentManager {
public:
    // Filled by the test without counting references. Its order is the order of enumeration.
    std::vector<IUnknown*> documents;
    FakeDocumentList list;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE NewDocument(LONG, IUnknown** out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OpenDocument(IVYRString*, IUnknown*, LONG, IUnknown** out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) override
    {
        *count = static_cast<LONG>(documents.size());
        return S_OK;
    }
    // There is a single list object, so a second call rewinds an enumeration still in progress.
    HRESULT STDMETHODCALLTYPE EnumDocuments(IKymoDocumentEnum** out) override
    {
        // A snapshot: a later change to `documents` shows in GetDocumentCount at once, but in the
        // enumeration only after the next call here.
        list.items = documents;
        list.next = 0;
        *out = &list;
        list.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown*, LONG) override { return E_NOTIMPL; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18) SCHEDULE_FAKE_SLOT(21)
    SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24)
    // clang-format on
};

// A pod with twelve transmitters. Each has a battery reading (kept from earlier tests) and
// answers `answersAfter` seconds after it was selected for its turn. Indices outside the
// pod's tables are noted in `badIndices`.
class FakePod final : public KymoRecurra::HwTypeProxyBase {
public:
    using HwTypeProxyBase::HwTypeProxyBase;

    // Indexed by transmitter from 0, like `answersAfter`. The size of both has to match the limit
    // in Checked.
    std::array<int, 12> battery{kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood,
                                kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood};
    // Zero by default, so a transmitter is ready at the moment it is selected.
    std::array<double, 12> answersAfter{};
    bool failStatusReads = false;
    std::vector<double> txOnAt; // UTC seconds
    std::vector<int> badIndices;

    bool GetHardwareCount(IKymoDocument*, int* count) override
    {
        *count = 1;
        return true;
    }
    bool GetLeadTime(double* seconds) override
    {
        *seconds = 2.0;
        return true;
    }
    // An index outside the table still succeeds, but reads as kBatteryInvalid and lands in
    // `badIndices`.
    bool GetBatteryState(int tx, int* state) override
    {
        *state = Checked(tx) ? battery[static_cast<std::size_t>(tx)] : kBatteryInvalid;
        return true;
    }
    // The return value says the query worked; `ready` carries the answer. The test of `mCurrent`
    // comes first because -1 must not index the array. With `answersAfter` at 25 and a selection
    // at second 100, the answer is false at 124 and true from 125.
    bool IsHardwareReady(IKymoDocument*, bool* ready) override
    {
        *ready = mCurrent >= 0 && NowSeconds() - mSelectedAt >= answersAfter[static_cast<std::size_t>(mCurrent)];
        return true;
    }
    bool IsTxResponding(bool* responding) override
    {
        *responding = false;
        return true;
    }
    bool SelectTx(IKymoDocument*, int tx) override
    {
        // A bad index is noted and reported as success, and the earlier selection keeps its
        // waiting time.
        if (!Checked(tx))
            return true;
        // Selecting the same transmitter again does not restart its wait. Otherwise a caller that
        // selects on each tick would never see a slow transmitter become ready.
        if (tx != mCurrent)
            mSelectedAt = NowSeconds();
        mCurrent = tx;
        return true;
    }
    // Only logs the time; it does not change when the transmitter becomes ready.
    bool SetTxOn(IKymoDocument*) override
    {
        txOnAt.push_back(NowSeconds());
        return true;
    }
    bool ReadTxStatus(IKymoDocument*, int tx) override
    {
        // Called just to note a bad index. The result depends on `failStatusReads` alone.
        Checked(tx);
        return !failStatusReads;
    }
    bool SetCheckTime(int tx, bool, const VYR::LocalTime*) override
    {
        Checked(tx);
        return true;
    }

private:
    // Guards both tables: 0 to 11 pass, while -1 or 12 is noted and refused. Each method that
    // takes a transmitter index calls it, so an empty `badIndices` means none was out of range.
    bool Checked(int tx)
    {
        if (tx >= 0 && tx < 12)
            return true;
        badIndices.push_back(tx);
        return false;
    }

    // -1 until the first valid selection, which therefore counts as a change and sets
    // `mSelectedAt`.
    int mCurrent = -1;
    double mSelectedAt = 0.0;
};

} // namespace CycleFakes
