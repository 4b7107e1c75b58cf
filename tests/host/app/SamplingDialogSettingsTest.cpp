// The sampling-dialog settings that each data file's recording control leads to: off until the
// host's user turns them on, and off again after the sampling dialog's messages.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IKymoRecordingControl.h"
#include "host/api/IKymoSamplingDialogSettings.h"
#include "host/api/IKymoSamplingSetup.h"
#include "host/app/DocumentManager.h"
#include "host/app/HostMessageIds.h"
#include "host/app/MemoryDataFileStore.h"
#include "host/app/SamplingDialogSettings.h"
#include "host/framework/HOXFrameWork.h"
#include "support/VtableSlot.h"

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;
using Kymorex::SamplingDialogSettings;

// The fixture creates documents in a manager backed by a memory store, so no data files reach the
// disk. Reach gets a document's settings along the interfaces a module would use, and Read takes
// both values through them. Message builds a real message through the framework's message service,
// to be handed to HandleMessage. Tests change the settings through SamplingDialogSettings::Of and
// check that both views agree.
struct SamplingDialogSettingsTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());

    void SetUp() override
    {
        VirtualClockTest::SetUp();
        manager->SetStore(std::make_unique<Kymorex::MemoryDataFileStore>());
    }

    ComPtr<DataDocument> New()
    {
        DataDocument* document = nullptr;
        // The helpers that return a value use EXPECT, because ASSERT leaves the function with a
        // plain return and compiles only in void functions.
        EXPECT_EQ(manager->New(u"", &document), S_OK);
        return ComPtr<DataDocument>::Adopt(document);
    }

    // The settings as a module reaches them: control, setup, settings.
    static ComPtr<IKymoSamplingDialogSettings> Reach(DataDocument& file)
    {
        IKymoRecordingControl* control = nullptr;
        EXPECT_EQ(file.GetRecordingControl(&control), S_OK);
        // Control and setup are released when Reach returns, so the settings interface has to stay
        // usable without the caller holding either of them.
        auto heldControl = ComPtr<IKymoRecordingControl>::Adopt(control);
        IKymoSamplingSetup* setup = nullptr;
        EXPECT_EQ(control->GetSamplingSetup(&setup), S_OK);
        auto heldSetup = ComPtr<IKymoSamplingSetup>::Adopt(setup);
        IKymoSamplingDialogSettings* settings = nullptr;
        EXPECT_NE(setup, nullptr);
        // A null setup is reported by the check above; the guard then keeps the helper from
        // calling through it, and the caller receives an empty pointer.
        if (setup != nullptr) {
            EXPECT_EQ(setup->GetDialogSettings(&settings), S_OK);
        }
        return ComPtr<IKymoSamplingDialogSettings>::Adopt(settings);
    }

    static std::pair<bool, LONG> Read(IKymoSamplingDialogSettings& settings)
    {
        // VARIANT_TRUE is -1, so the flag is compared with that constant and not tested for being
        // nonzero. The starting 7 would not pass for true.
        VARIANT_BOOL flag = 7;
        LONG number = -1;
        EXPECT_EQ(settings.GetFlagSetting(&flag), S_OK);
        EXPECT_EQ(settings.GetNumberSetting(&number), S_OK);
        return {flag == VARIANT_TRUE, number};
    }

    static ComPtr<IHOXMessage> Message(DWORD id)
    {
        IHOXMessageService* raw = nullptr;
        EXPECT_EQ(Hox::HOXFrameWork::Instance().GetClassObject(kServiceMessageService, IID_IHOXMessageService,
                                                               reinterpret_cast<void**>(&raw)),
                  S_OK);
        auto service = ComPtr<IHOXMessageService>::Adopt(raw);
        // Messages made here all carry the clear payload, so the message id alone decides how the
        // tests' messages are treated.
        const LONG payload = kSamplingDialogClearPayload;
        IHOXMessage* made = nullptr;
        EXPECT_EQ(service->CreateMessage(id, 0, 0, nullptr, &payload, sizeof(payload), &made), S_OK);
        return ComPtr<IHOXMessage>::Adopt(made);
    }
};

TEST(SamplingDialogSlots, SitWhereTheModuleCallsThem)
{
    // A module calls these methods by their position in the vtable. Adding, removing or moving a
    // virtual method ahead of one of them shifts its slot and breaks such callers, even though
    // everything here still compiles.
    EXPECT_EQ(SlotOf(&IKymoRecordingControl::GetSamplingSetup), 35u);
    EXPECT_EQ(SlotOf(&IKymoSamplingSetup::GetDialogSettings), 8u);
    EXPECT_EQ(SlotOf(&IKymoSamplingDialogSettings::GetNumberSetting), 7u);
    EXPECT_EQ(SlotOf(&IKymoSamplingDialogSettings::GetFlagSetting), 34u);
}

TEST_F(SamplingDialogSettingsTest, EachFileHasItsOwnSettingsOffUntilTurnedOn)
{
    ComPtr<DataDocument> first = New();
    ComPtr<DataDocument> second = New();
    ComPtr<IKymoSamplingDialogSettings> settings = Reach(*first);
    ASSERT_TRUE(settings);
    EXPECT_EQ(Read(*settings), std::make_pair(false, LONG{0}));

    // The interface was obtained before this change and still reads the new values, so it shows
    // the live settings and not a copy taken when it was reached.
    SamplingDialogSettings::Of(*first).Set(true, 3);
    EXPECT_EQ(Read(*settings), std::make_pair(true, LONG{3}));
    ComPtr<IKymoSamplingDialogSettings> others = Reach(*second);
    ASSERT_TRUE(others);
    EXPECT_EQ(Read(*others), std::make_pair(false, LONG{0}));
}

TEST_F(SamplingDialogSettingsTest, TheSamplingDialogsMessagesTurnTheirSettingOff)
{
    ComPtr<DataDocument> file = New();
    SamplingDialogSettings& own = SamplingDialogSettings::Of(*file);
    own.Set(true, 3);

    // HandleMessage answers 1 for a message it acted on and 0 for one it left alone. A message id
    // combines a class with a code, so a matching code under the document class must not clear
    // anything.
    EXPECT_EQ(own.HandleMessage(Message(Kymorex::DocumentMessageId(kSamplingDialogClearFlag)).Get()), 0)
        << "the same code of another class";
    // This one has the right class but a code that clears neither setting.
    EXPECT_EQ(own.HandleMessage(Message(Kymorex::SamplingDialogMessageId(1)).Get()), 0);
    EXPECT_TRUE(own.Flag());
    EXPECT_EQ(own.Number(), 3);

    // Each clear code affects one setting only: the flag goes off while the number stays 3, until
    // its own message sets it to 0.
    EXPECT_EQ(own.HandleMessage(Message(Kymorex::SamplingDialogMessageId(kSamplingDialogClearFlag)).Get()), 1);
    EXPECT_FALSE(own.Flag());
    EXPECT_EQ(own.Number(), 3);
    EXPECT_EQ(own.HandleMessage(Message(Kymorex::SamplingDialogMessageId(kSamplingDialogClearNumber)).Get()), 1);
    EXPECT_EQ(own.Number(), 0);
    EXPECT_EQ(own.HandleMessage(nullptr), 0);
}

} // namespace
