// Small stand-ins for what starting and stopping a schedule talks to: the framework (class
// registry, message factory and command manager with the host's commands) and host data files
// (recording control, data part with its sample intervals and data input, channel settings).
// They live on the stack or in a fixture: reference counts are kept, nothing deletes itself.
#pragma once

#include "DataDocumentFakeSlots.h"
#include "SharedFakes.h"
#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommand.h"
#include "host/api/IHOXCommandManager.h"
#include "host/api/IKymoChannelSettings.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataPart.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoRecordingControl.h"
#include "host/api/IMessageFactory.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/MessageId.h"
#include "platform/com/ClassTable.h"

#include "base/String.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace StartStopFakes {


// The numbers the fake factory gives the host's message classes.
inline constexpr WORD kSamplingServiceClass = 0x0101;
// These numbers stay below 0x0200, where the fake factory starts numbering all other message
// classes, so they cannot collide with those.
inline constexpr WORD kSamplingCommandsClass = 0x0102;
inline constexpr WORD kHostCommandsClass = 0x0103;

// The four host commands that a running schedule keeps from the user. Class numbers are kept
// for the whole process by whoever asked first, so the ids come from the same caches.
inline std::vector<DWORD> LockedCommandIds()
{
    // The order matters to callers that compare states by position. Three ids are built from class
    // numbers, so the message factory should be registered before the first call; the monitor mode
    // id is a plain constant.
    return {MessageIdOf<GUID_HostSamplingService, kSamplingServiceStart>(),
            MessageIdOf<GUID_HostSamplingCommands, kSamplingCommandSetup>(), kCommandMonitorMode,
            MessageIdOf<GUID_HostCommands, kHostCommandDevices>()};
}

// A command that keeps both its present state flags and the history of changes, so a test can
// check the outcome as well as the exact sequence of calls that led to it.
class FakeCommand final : public IHOXCommand {
public:
    DWORD state = 0;
    std::vector<std::pair<DWORD, DWORD>> changes; // {set, clear}
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE ChangeState(DWORD flagsToSet, DWORD flagsToClear) override
    {
        changes.emplace_back(flagsToSet, flagsToClear);
        // Bits are cleared before they are set, so a flag named in both arguments ends up set.
        // From state 1, setting 2 and clearing 3 gives 2.
        state = (state & ~flagsToClear) | flagsToSet;
        return S_OK;
    }
    bool IsDisabled() const { return (state & kCommandStateDisabled) != 0; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
    SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10)
    SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17)
    // clang-format on
};

// The framework with a command manager, registered in the COM class table while installed.
class FakeFramework final : public IHOXClassRegistry, public IMessageFactory, public IHOXCommandManager {
public:
    FakeFramework() = default;
    // The class table holds this object's address and the cookie belongs to one registration, so a
    // copy would revoke a registration that is not its own.
    FakeFramework(const FakeFramework&) = delete;
    FakeFramework& operator=(const FakeFramework&) = delete;
    // Takes the registration back even when a test ends without calling Revoke, so that the class
    // table does not keep the address of a destroyed object.
    ~FakeFramework() { Revoke(); }

    void Install()
    {
        // Framework access is reset before registering, so that later lookups find this object and
        // not one from an earlier test.
        FrameworkAccessTesting::Reset();
        // IUnknown is inherited three times here, so the cast picks one of them. It is the same
        // base that QueryInterface answers for IID_IUnknown, which keeps the object's COM identity
        // consistent.
        CoRegisterClassObject(CLSID_HOXFrameWork, static_cast<IHOXClassRegistry*>(this), CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &mCookie);
        // This runs after the registration because building the ids may ask the factory for class
        // numbers. Installing again replaces each of these commands with a new one, so state and
        // history start empty.
        for (DWORD id : LockedCommandIds())
            commands[id] = std::make_unique<FakeCommand>();
    }
    void Revoke()
    {
        // A zero cookie means that nothing is registered. Clearing it makes a second Revoke
        // harmless, as when a test revokes explicitly and the destructor follows.
        if (mCookie != 0) {
            CoRevokeClassObject(mCookie);
            mCookie = 0;
            FrameworkAccessTesting::Reset();
        }
    }

    // The count is checked first because operator[] would add a null entry for an unknown id. The
    // returned pointer stays owned by the map and carries no reference.
    FakeCommand* Command(DWORD id) { return commands.count(id) != 0 ? commands[id].get() : nullptr; }

    // Keyed by full command id. Erasing an entry makes FindCommand fail for it, which imitates a
    // host without that command.
    std::map<DWORD, std::unique_ptr<FakeCommand>> commands;
    LONG references = 0;

    // The command manager is not available here although the object implements it; callers must
    // ask GetClassObject for it, as they would for a framework service.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IHOXClassRegistry)
            *object = static_cast<IHOXClassRegistry*>(this);
        else if (iid == IID_IMessageFactory)
            *object = static_cast<IMessageFactory*>(this);
        else
            return E_NOINTERFACE;
        // One AddRef and one `references` count serve all three interfaces, so the count covers
        // every pointer handed out by this object.
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING

    // IHOXClassRegistry
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, DWORD, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override
    {
        *object = nullptr;
        // Both the service id and the interface must match. A request for the command manager
        // under another interface is refused with a null pointer.
        if (id != kServiceCommandManager || iid != IID_IHOXCommandManager)
            return CLASS_E_CLASSNOTAVAILABLE;
        *object = static_cast<IHOXCommandManager*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject*) override { return E_NOTIMPL; }

    // IMessageFactory: fixed numbers, so that caches kept across tests agree.
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID messageClass, WORD* number) override
    {
        // Other classes get 0x0200 plus the low byte of Data1, so the range is 0x0200 to 0x02FF.
        // For example, Data1 = 0x12345678 gives 0x0278. Two classes with the same low byte share a
        // number.
        if (messageClass == GUID_HostSamplingService)
            *number = kSamplingServiceClass;
        else if (messageClass == GUID_HostSamplingCommands)
            *number = kSamplingCommandsClass;
        else if (messageClass == GUID_HostCommands)
            *number = kHostCommandsClass;
        else
            *number = static_cast<WORD>(0x0200 + (messageClass.Data1 & 0xFF));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, DWORD, IVYRString** name) override
    {
        *name = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG, IVYRString*, DWORD*) override { return E_NOTIMPL; }

    // IHOXCommandManager
    HRESULT STDMETHODCALLTYPE CreateCommand(DWORD, IVYRString*, IVYRString*, IVYRString*, LONG, LONG, IVYRString*,
                                            IVYRString*, IVYRString*, DWORD, IHOXCommandHandler*, LONG, LONG,
                                            IHOXCommand** command) override
    {
        *command = nullptr;
        return E_NOTIMPL;
    }
    // Returns a counted reference to a command that the map goes on owning. An unknown id gives
    // null and E_FAIL, so a caller can notice it by either.
    HRESULT STDMETHODCALLTYPE FindCommand(DWORD id, IHOXCommand** command) override
    {
        *command = Command(id);
        if (*command == nullptr)
            return E_FAIL;
        (*command)->AddRef();
        return S_OK;
    }

    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11)
    SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15)
        // clang-format on

        private : DWORD mCookie = 0;
};

using ScheduleFakes::FakeRecordingControl;

// Channel switches whose number is given by the length of `on`. Setting the vector therefore
// changes the count and the valid channel numbers together.
class FakeChannelSettings final : public IKymoChannelSettings {
public:
    std::vector<bool> on; // one entry per channel
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetChannelCount(LONG* count) override
    {
        *count = static_cast<LONG>(on.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsChannelOn(LONG channel, VARIANT_BOOL* out) override
    {
        // A channel outside 0 to count - 1 is an error, and the out value is left as the caller
        // had it.
        if (channel < 0 || channel >= static_cast<LONG>(on.size()))
            return E_INVALIDARG;
        *out = on[static_cast<std::size_t>(channel)] ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
};

// The data part of a data file: its own sample interval, one per channel, and its data input.
class FakeDataPart final : public IKymoDataPart, public IKymoDataDocument, public IKymoDataInput {
public:
    double fileInterval = 0.001;
    // Indexed by channel like FakeChannelSettings::on, but a separate vector. Keep the two equally
    // long, or a channel that is switched on has no interval and its query fails.
    std::vector<double> channelIntervals;
    bool canSample = true;
    // Empty means that CheckSampling hands back a null message.
    VYR::String samplingMessage;
    // Returned by CheckSampling independently of canSample and the message, so tests can combine a
    // failing call with any answer.
    HRESULT checkResult = S_OK;
    // When false, QueryInterface refuses IKymoDataInput, which imitates a data part that cannot be
    // asked about sampling.
    bool answersDataInput = true;
    std::vector<std::pair<LONG, LONG>> intervalQueries; // {kind, record}
    LONG references = 0;

    // IUnknown resolves to the IKymoDataPart base, the same one that FakeDocument::GetDataDocument
    // hands out, so both routes give the same identity.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDataPart)
            *object = static_cast<IKymoDataPart*>(this);
        else if (iid == IID_IKymoDataDocument)
            *object = static_cast<IKymoDataDocument*>(this);
        else if (iid == IID_IKymoDataInput && answersDataInput)
            *object = static_cast<IKymoDataInput*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetSampleInterval(LONG which, DOUBLE* seconds) override
    {
        // Only the file's own interval is modelled. Other selectors fail without touching the out
        // value.
        if (which != kSampleIntervalOfFile)
            return E_INVALIDARG;
        *seconds = fileInterval;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG kind, LONG record, LONG channel, DOUBLE* seconds) override
    {
        // The query is noted before the channel is checked, so refused queries are listed too. The
        // channel number itself is not kept.
        intervalQueries.emplace_back(kind, record);
        if (channel < 0 || channel >= static_cast<LONG>(channelIntervals.size()))
            return E_INVALIDARG;
        *seconds = channelIntervals[static_cast<std::size_t>(channel)];
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CheckSampling(IVYRString** message, VARIANT_BOOL* able) override
    {
        *able = canSample ? VARIANT_TRUE : VARIANT_FALSE;
        *message = nullptr;
        // The caller gets its own reference and must release it, while samplingMessage keeps the
        // string alive for further calls. Both out values are filled in even when checkResult is a
        // failure.
        if (!samplingMessage.IsEmpty()) {
            *message = samplingMessage.Interface();
            (*message)->AddRef();
        }
        return checkResult;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
    SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10)
    SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(19)
    // clang-format on
    SCHEDULE_FAKE_DATA_DOCUMENT_PLACES
    SCHEDULE_FAKE_DATA_DOCUMENT_RESERVED
};

// A host data file. Without a recording control, data part or channel settings it answers
// null for them.
class FakeDocument final : public IKymoDocument {
public:
    FakeDocument()
    {
        // One channel, switched on and sampled every millisecond. A test that wants more channels
        // has to extend both vectors.
        channels.on = {true};
        data.channelIntervals = {0.001};
    }

    // The parts are held by value, so pointers to them are valid only as long as the document,
    // whatever their reference counts say.
    FakeRecordingControl control;
    FakeDataPart data;
    FakeChannelSettings channels;
    bool hasControl = true;
    bool hasData = true;
    bool hasChannels = true;
    int stopSamplingCalls = 0;
    // The lengths asked for, in seconds and in call order; they say nothing about how long a
    // recording really ran.
    std::vector<double> recordings;
    LONG references = 0;

    // Sampled every `seconds`, on the file and on every channel.
    void SampleEvery(double seconds)
    {
        // Only channels that already have an interval are changed, so add channels first and call
        // this afterwards.
        data.fileInterval = seconds;
        for (double& interval : data.channelIntervals)
            interval = seconds;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IKymoDocument)
            return E_NOINTERFACE;
        *object = static_cast<IKymoDocument*>(this);
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** out) override
    {
        *out = nullptr;
        if (!hasData)
            return E_FAIL;
        *out = static_cast<IKymoDataPart*>(&data);
        // The reference is counted on the data part and not on the document, so a leak shows up at
        // the object that was handed out.
        data.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE seconds) override
    {
        recordings.push_back(seconds);
        // Both flags go on at once and stay on, since no clock is attached. The recording ends
        // when StopSampling is called or a test clears the flags.
        control.sampling = control.recording = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopSampling() override
    {
        // Counted even if nothing was sampling, so a test can also detect a needless stop.
        ++stopSamplingCalls;
        control.sampling = control.recording = false;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE AddComment(LONG, LONG, LONGLONG, IVYRString*, LONG) override { return 0; }
    // A missing control is reported as success with a null pointer, so callers must check the
    // pointer.
    HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** out) override
    {
        *out = hasControl ? &control : nullptr;
        if (*out != nullptr)
            control.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** out) override
    {
        *out = hasChannels ? &channels : nullptr;
        if (*out != nullptr)
            channels.AddRef();
        // Unlike a missing recording control, missing channel settings also fail the call.
        return hasChannels ? S_OK : E_FAIL;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
    SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10)
    SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18) SCHEDULE_FAKE_SLOT(19)
    SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23)
    SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(29)
    SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33)
    SCHEDULE_FAKE_SLOT(34) SCHEDULE_FAKE_SLOT(35) SCHEDULE_FAKE_SLOT(36) SCHEDULE_FAKE_SLOT(37)
    SCHEDULE_FAKE_SLOT(38) SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40) SCHEDULE_FAKE_SLOT(41)
    SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45)
    SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(51)
    // clang-format on
};

#undef START_STOP_FAKE_SLOT
#undef SCHEDULE_FAKE_COUNTING

} // namespace StartStopFakes
