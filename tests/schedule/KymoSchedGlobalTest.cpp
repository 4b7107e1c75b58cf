// The engine object: its interfaces, its state after construction, the host's initialise and
// terminate, and the replacement of its hardware type. Tests build engines of their own; the
// module's static one is only looked at.
#include "EngineFixture.h"

#include "base/StringOut.h"
#include "host/api/IGlobalSingleton.h"
#include "host/api/IHOXClassObject.h"
#include "host/api/IHOXCommandHandler.h"
#include "host/api/IMessageHandler.h"
#include "host/api/IObserver.h"
#include "hostclient/HOXClassObject.h"
#include "hostclient/RecurraGuids.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace KymoRecurra;
using ScheduleFakes::FakeDataFile;
using ScheduleFakes::PanelProxy;

namespace {

// The text is copied out of the local string, so the result outlives it. The failure check is an
// EXPECT because an ASSERT cannot be used in a function that returns a value.
std::u16string NameOf(HwTypeProxyBase& proxy)
{
    VYR::String name;
    EXPECT_EQ(proxy.GetName(0, VYR::RepOut(name)), S_OK);
    return std::u16string(name.View());
}

// Compares bit patterns, not values: a NaN has the same bits as itself although == would call it
// different, and 0.0 and -0.0 count as different here.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST_F(EngineTest, AnswersTheFrameworksInterfacesButNotItsOwnPlainOnes)
{
    struct Case {
        const IID* iid;
        bool answered;
    };
    const Case cases[] = {
        {&IID_IUnknown, true},      {&IID_IHOXClassObject, true},       {&IID_IGlobalSingleton, true},
        {&IID_IObserver, true},     {&IID_IMessageHandler, true},       {&IID_IHOXCommandHandler, true},
        {&IID_ISchedEngine, false}, {&IID_ISchedGlobalSettings, false}, {&IID_ISchedHwType, false},
    };
    for (const Case& c : cases) {
        // A non-null start value shows that a refused query really clears the pointer; starting
        // from null, the check on the refused cases would prove nothing.
        void* object = reinterpret_cast<void*>(1);
        const HRESULT answer = engine->QueryInterface(*c.iid, &object);
        EXPECT_EQ(answer, c.answered ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(object != nullptr, c.answered);
    }
    // The plain interfaces are reached through the object itself and share its IUnknown.
    ISchedEngine* plain = engine.get();
    void* viaPlain = nullptr;
    EXPECT_EQ(plain->QueryInterface(IID_IHOXClassObject, &viaPlain), S_OK);
    // The cast moves the pointer to the base part of the object, so both sides name the same
    // interface address and not merely the same engine.
    EXPECT_EQ(viaPlain, static_cast<IHOXClassObject*>(engine.get()));
}

TEST_F(EngineTest, IsItsOwnClassObjectUnderItsOwnClassGuid)
{
    IHOXClassObject* classObject = engine->GetClassObject();
    ASSERT_EQ(classObject, static_cast<IHOXClassObject*>(engine.get()));

    EXPECT_EQ(*classObject->GetCLSID(), KymoSchedGlobalCLSID);
    // A copy at another address, so the answer S_OK can only come from comparing the GUID's
    // contents.
    const GUID own = KymoSchedGlobalCLSID;
    EXPECT_EQ(classObject->IsClass(&own), S_OK);
    // S_FALSE is a success code, so "not this class" must be compared exactly; SUCCEEDED would
    // take it for a yes. The engine's other GUID is in the list because it must not pass for the
    // class GUID.
    for (const GUID* other : {&KymoSchedGlobalGUID, &RecurraGUID, &IID_ISchedEngine})
        EXPECT_EQ(classObject->IsClass(other), S_FALSE);
    EXPECT_EQ(classObject->IsClass(nullptr), S_FALSE);

    BSTR name = nullptr;
    // The caller owns the returned BSTR. It is copied for the comparison and then freed with
    // SysFreeString.
    ASSERT_EQ(classObject->GetName(&name), S_OK);
    EXPECT_EQ(std::u16string(name), u"Kymo Recurra");
    SysFreeString(name);

    // The factory's number for the engine's message class, in the upper half.
    EXPECT_EQ(classObject->GetClassId(),
              static_cast<LONG>(DWORD{ScheduleFakes::FakeFramework::NumberOf(KymoSchedGlobalGUID)} << 16));
}

TEST_F(EngineTest, StartsWithDefaultRecordsThePlainTypeAndNothingRunning)
{
    // The expected values come from a default-constructed record, so this test follows a change of
    // the defaults instead of repeating their numbers.
    const SchedSettingsEntry defaults;
    ASSERT_EQ(engine->mEntries.size(), 3u);
    for (const SchedSettingsEntry& record : engine->mEntries) {
        EXPECT_EQ(record.mHwType, kHwTypeNone);
        EXPECT_EQ(record.mSummary, defaults.mSummary);
        EXPECT_EQ(record.mRecordTime.mSeconds, defaults.mRecordTime.mSeconds);
        EXPECT_EQ(record.mEveryTime.mSeconds, defaults.mEveryTime.mSeconds);
        EXPECT_EQ(record.mForDays, defaults.mForDays);
        EXPECT_EQ(record.mTxAlwaysActive, defaults.mTxAlwaysActive);
    }

    ASSERT_NE(engine->mProxy, nullptr);
    EXPECT_EQ(NameOf(*engine->mProxy), u"None");
    // The proxy works on the engine and on its record vector through pointers. The addresses are
    // compared because a proxy with a copy of the records would miss later changes.
    EXPECT_EQ(engine->mProxy->mGlobal, engine.get());
    EXPECT_EQ(engine->mProxy->mEntries, &engine->mEntries);
    ASSERT_NE(engine->mRunner, nullptr);
    EXPECT_EQ(engine->mRunner->mEngine, engine.get());

    EXPECT_FALSE(engine->mRunning);
    EXPECT_FALSE(engine->mReadyForNext);
    EXPECT_FALSE(engine->mMonitorMode);
    EXPECT_TRUE(engine->mShowPanel);
    EXPECT_TRUE(engine->mPanelShown);
    // Row indices start at 0, so -1 stands for no active row.
    EXPECT_EQ(engine->mActiveIndex, -1);
    EXPECT_EQ(engine->mHwType, kHwTypeNone);
    EXPECT_EQ(engine->mCurrentDocument, nullptr);
    for (const SchedFileSlot& row : engine->mFiles) {
        EXPECT_FALSE(row.mSelected);
        EXPECT_EQ(row.mDocument, nullptr);
        EXPECT_TRUE(row.mPath.IsEmpty());
    }
    EXPECT_EQ(engine->mCloneName, u"cloned");

    // The window times carry the offset in force; the others none.
    const double offset = -3600.0;
    // The offset is UTC minus local time in seconds: a zone one hour ahead of UTC gives -3600.
    for (const VYR::LocalTime* time :
         {&engine->mScheduleDay, &engine->mStartTime, &engine->mFromTime, &engine->mToTime}) {
        EXPECT_EQ(time->mSeconds, 0.0);
        EXPECT_EQ(time->mUtcOffset, offset);
    }
    for (const VYR::LocalTime* time : {&engine->mRecordingEnd, &engine->mLastDayStamp, &engine->mLastTick}) {
        EXPECT_EQ(time->mSeconds, 0.0);
        // The marker for "no offset" is compared by its bits, which holds even for a value that ==
        // would never find equal to itself.
        EXPECT_TRUE(SameBits(time->mUtcOffset, VYR::MissingValue));
    }
}

TEST_F(EngineTest, TheModulesEngineIsOnTheListOfClassObjects)
{
    bool listed = false;
    // The nodes are linked through their HOXClassObject part, so the engine's address is cast to
    // that base before it is compared.
    for (HOXClassObject* node = HOXClassObject::Head(); node != nullptr; node = node->next)
        listed = listed || node == static_cast<HOXClassObject*>(&SchedGlobal());
    EXPECT_TRUE(listed);
    // A test's own engine leaves the list with its end.
    HOXClassObject* own = engine.get();
    // The address was taken before the engine is destroyed. From here on it is only compared with
    // the nodes, never followed.
    engine.reset();
    for (HOXClassObject* node = HOXClassObject::Head(); node != nullptr; node = node->next)
        EXPECT_NE(node, own);
}

TEST_F(EngineTest, InitializeKeepsTheHostAndTerminateLetsGo)
{
    Initialize();
    EXPECT_EQ(engine->mHostApp, &app);
    EXPECT_EQ(engine->mDocManager, &app.documents);
    EXPECT_EQ(app.references, 1);
    EXPECT_EQ(app.documents.references, 1);

    // A second Initialize replaces what the first kept.
    Initialize();
    // The count stays at 1 only if the second call gives back the reference from the first;
    // otherwise it would be 2.
    EXPECT_EQ(app.references, 1);
    EXPECT_EQ(app.documents.references, 1);

    // The engine is attached by hand, so that Terminate has an observer to take off and the empty
    // list afterwards means something.
    app.documents.subject.Attach(static_cast<IObserver*>(engine.get()));
    ASSERT_EQ(engine->Terminate(), S_OK);
    EXPECT_TRUE(app.documents.subject.attached.empty());
    EXPECT_EQ(engine->mHostApp, nullptr);
    EXPECT_EQ(engine->mDocManager, nullptr);
    EXPECT_EQ(app.references, 0);
    EXPECT_EQ(app.documents.references, 0);
}

TEST_F(EngineTest, WithoutAPreferenceStoreNoCommandsAreMade)
{
    Initialize();
    EXPECT_EQ(engine->mCommands.Count(), 0u);

    // A host object that is no host application leaves the engine without host.
    ScheduleFakes::FakeSubject notAnApplication;
    // The answer is S_OK even for an object that is no host application, so the result alone does
    // not tell whether the engine has a host. The earlier host is let go as well: the
    // application's count drops from 1 to 0.
    EXPECT_EQ(engine->Initialize(&notAnApplication), S_OK);
    EXPECT_EQ(engine->mHostApp, nullptr);
    EXPECT_EQ(engine->mDocManager, nullptr);
    EXPECT_EQ(app.references, 0);
}

TEST_F(EngineTest, TerminateStopsTheRecordingsWhileTheDataFilesAreStillThere)
{
    Initialize();
    PanelProxy& proxy = UsePanelProxy();
    FakeDataFile& file = OpenFile(u"C:\\data\\rat1.vyrkym");
    ASSERT_EQ(Add(file), S_OK);
    OpenPanel(proxy);
    // The running state is set by hand on both sides, in the engine's flags and in the data file's
    // control, without going through a start of the schedule.
    engine->mRunning = true;
    engine->mRecordingActive = true;
    file.control.sampling = file.control.recording = true;

    ASSERT_EQ(engine->Terminate(), S_OK);
    EXPECT_EQ(file.stopSamplingCalls, 1);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_EQ(proxy.Panel(), nullptr);
    EXPECT_EQ(engine->mCurrentDocument, nullptr);
    EXPECT_TRUE(file.subject.attached.empty());
    for (const SchedFileSlot& row : engine->mFiles)
        EXPECT_EQ(row.mDocument, nullptr);
    // The records hold rows of their own besides the engine's, and a document pointer left in
    // either would outlive the data file it points to.
    for (const SchedSettingsEntry& record : engine->mEntries) {
        for (const SchedFileSlot& row : record.mFiles)
            EXPECT_EQ(row.mDocumentIface, nullptr);
    }
    // Its path stays for the next start of the host.
    EXPECT_EQ(engine->mFiles[0].mPath, u"C:\\data\\rat1.vyrkym");

    // At unload the host's data files are gone; the engine's end must not reach them.
    files.clear();
    engine.reset();
}

TEST_F(EngineTest, ReplacingTheHardwareTypeDestroysTheOldOneWithItsPanelAndSubpane)
{
    PanelProxy& proxy = UsePanelProxy();
    bool proxyGone = false;
    // The proxy reports its end through this pointer, so the flag has to live at least until the
    // proxy is replaced below.
    proxy.destroyed = &proxyGone;
    OpenPanel(proxy);
    ASSERT_NE(engine->OpenMiniwin(), nullptr);

    // A subpane without window or owner whose only work is to set a flag in its destructor. It
    // keeps a reference to the flag, which must therefore outlive it.
    struct CountedSubpane final : HwTypeSubpaneBase {
        explicit CountedSubpane(bool& gone)
            : HwTypeSubpaneBase(nullptr, 0, nullptr, nullptr, nullptr, kHwTypeNone), gone(gone)
        {
        }
        ~CountedSubpane() override { gone = true; }
        void RefreshFileNames() override {}
        bool& gone;
    };
    bool subpaneGone = false;
    // The proxy now owns the subpane, so the subpane can only go when the proxy does.
    proxy.mSubpane = std::make_unique<CountedSubpane>(subpaneGone);

    std::vector<SchedSettingsEntry> callersRecords(3);
    // Both are taken before the replacement: InstallNoneProxy destroys the proxy, and the
    // reference `proxy` must not be used after that.
    const auto panelGone = proxy.panelDeleted;
    const auto panelCalls = proxy.panelCalls;
    engine->InstallNoneProxy(&callersRecords);
    EXPECT_TRUE(proxyGone);
    EXPECT_TRUE(subpaneGone);
    EXPECT_TRUE(panelGone->back());
    // Its window went first.
    EXPECT_EQ(panelCalls->back(), "Destroy");
    EXPECT_EQ(engine->OpenMiniwin(), nullptr);
    EXPECT_EQ(NameOf(*engine->mProxy), u"None");
    // The new proxy points at the caller's vector itself, which has to stay alive as long as the
    // proxy uses it.
    EXPECT_EQ(engine->mProxy->mEntries, &callersRecords);

    // Without an argument the proxy goes back to the engine's own records. This also ends its use
    // of the local vector before that vector is destroyed at the end of the test, while the engine
    // lives on in the fixture.
    engine->InstallNoneProxy();
    EXPECT_EQ(engine->mProxy->mEntries, &engine->mEntries);
}

} // namespace
