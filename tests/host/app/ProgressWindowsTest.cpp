// The host's progress windows as a module finds them in the class registry: each opening is a
// moment of the modal script, and a scripted Stop comes at its percentage and stays pressed.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/app/KymorexHost.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/MessageBox.h"

namespace {

ComPtr<IKymoProgress> OpenProgress(const std::u16string& title)
{
    WORD number = 0;
    EXPECT_EQ(Hox::HOXFrameWork::Instance().Messages().GetClassNumber(GUID_HostProgressClass, &number), S_OK);
    ComPtr<IKymoProgressFactory> factory;
    EXPECT_EQ(Hox::HOXFrameWork::Instance().ClassRegistry().GetClassObject(
                  (DWORD{number} << 16) + kProgressFactoryIndex, IID_IKymoProgressFactory,
                  reinterpret_cast<void**>(factory.Out())),
              S_OK);
    ComPtr<IKymoProgress> progress;
    if (factory)
        factory->CreateProgress(1, HostText(title).Get(), HostText(u"").Get(), nullptr, 1, progress.Out());
    return progress;
}

struct ProgressWindowsTest : VirtualClockTest {
    Kymorex::KymorexHost host;
};

TEST_F(ProgressWindowsTest, AWindowWithoutAnAnswerRunsToItsEnd)
{
    ComPtr<IKymoProgress> progress = OpenProgress(u"Saving Schedule");
    ASSERT_TRUE(progress);
    for (LONG percent : {12, 50, 100})
        EXPECT_EQ(progress->SetPercent(percent), 0);
    EXPECT_EQ(progress->SetText(HostText(u"12 %").Get()), S_OK);
    EXPECT_EQ(progress->SetButtonText(0, HostText(u"Stop").Get()), S_OK);
    const ModalScript::Moment moment = ModalScript::Recorded().at(0);
    EXPECT_EQ(moment.kind, ModalScript::kProgressKind);
    EXPECT_EQ(moment.caption, u"Saving Schedule");
    EXPECT_EQ(moment.answer, IDOK);
}

TEST_F(ProgressWindowsTest, AScriptedStopComesAtItsPercentageAndStaysPressed)
{
    ModalScript::QueueProgressStop(50);
    ComPtr<IKymoProgress> progress = OpenProgress(u"Cloning Schedule");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->SetPercent(37), 0);
    EXPECT_NE(progress->SetPercent(50), 0);
    EXPECT_NE(progress->SetPercent(62), 0);
    EXPECT_EQ(ModalScript::Recorded().at(0).answer, IDCANCEL);
    // The next window has no Stop queued.
    EXPECT_EQ(OpenProgress(u"Saving Schedule")->SetPercent(100), 0);
}

} // namespace
