// The panel's question about data files whose sampling dialog has settings enabled: asked once
// per Start, and from the user's agreement on those settings are turned off in each file.
#include "PanelFixture.h"
#include "schedule/FakeDataFile.h"
#include "schedule/FakeFramework.h"
#include "schedule/FakeHostApplication.h"

#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/ExecutionState.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/KymoSchedMiniwin.h"
#include "ui/SamplingService.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using KymoRecurra::KymoSchedGlobal;
using KymoRecurra::KymoSchedMiniwin;
using ScheduleFakes::FakeDataFile;
using ScheduleFakes::SamplingDialogMessage;

// Drives the panel's Start button from end to end and checks the question it raises. A test fills
// the rows of the engine's first entry with fake files and opens the panel, gives some files
// sampling dialog settings, queues the answer to the message box and then clicks. What follows is
// read from the engine's running flag, the recorded box and the messages each file handled. The
// answer has to be queued before the click, because the click returns only after the whole Start
// has run.
class SamplingDialogQuestionTest : public PanelFixture {
protected:
    // The fixture calls this before it installs the framework and initializes the engine, so the
    // messaging service is on offer from the beginning.
    void ChooseServices(ScheduleFakes::FakeFramework& services) override { services.offersMessaging = true; }

    // Selected files in rows 0, 1, ..., recording 10 s every minute, and the panel open.
    void UseFilesAndOpenPanel(std::initializer_list<const char16_t*> titles)
    {
        SchedSettingsEntry& record = engine->mEntries[0];
        record.mRecordTime.mSeconds = 10;
        record.mEveryTime.mSeconds = 60;
        record.mGap = 50;
        std::size_t k = 0;
        for (const char16_t* title : titles) {
            // The row keeps this object's address, so the reference must survive later additions.
            // A deque's emplace_back leaves existing elements in place, where a vector could move
            // them.
            FakeDataFile& file = files.emplace_back(std::u16string(u"C:\\data\\") + title, title);
            SchedFileSlot& row = record.mFiles[k++];
            row.mSelected = true;
            row.mDocument = file.Identity();
            row.mDocumentIface = &file;
        }
        // Assigned after the loop, when the rows are complete, and before ShowPanel, so the panel
        // opens with the files already in the engine.
        engine->mFiles = record.mFiles;
        engine->mRecordTime = 10;
        engine->ShowPanel(true);
        auto* panel = dynamic_cast<KymoSchedMiniwin*>(engine->OpenMiniwin());
        ASSERT_NE(panel, nullptr);
        window = panel->GetHandle();
    }

    // SendMessageW returns only when the button's handler is done, so the tests can check results
    // on the next line without running the event queue.
    void ClickStart() const { SendMessageW(GetDlgItem(window, KymoSchedMiniwin::kStartStopButton), BM_CLICK, 0, 0); }

    // The messages one file handles when its settings are turned off. Comparing whole vectors also
    // fixes the order, 9 before 7, and that neither is sent twice.
    static const std::vector<DWORD>& Disabled()
    {
        static const std::vector<DWORD> ids{SamplingDialogMessage(9), SamplingDialogMessage(7)};
        return ids;
    }

    std::deque<FakeDataFile> files;
    HWND window = nullptr;
};

// The first file has no settings, the second has the flag and the third has the number, so either
// kind counts as enabled. The question names the second file, where the first setting is met; the
// third is then changed without another box.
TEST_F(SamplingDialogQuestionTest, AskedOnceThenTheAgreedFileAndEveryLaterOneIsDisabled)
{
    UseFilesAndOpenPanel({u"plain.vyrkym", u"rat1.vyrkym", u"rat2.vyrkym"});
    files[1].dialog.flag = true;
    files[2].dialog.number = 4;

    ModalScript::QueueAnswer(IDOK, u"rat1.vyrkym has settings enabled in the sampling dialog. These settings will be "
                                   u"disabled for all data files in the schedule.");
    ClickStart();
    EXPECT_TRUE(engine->mRunning);

    const auto moments = ModalScript::Recorded();
    // Fatal on purpose: the lines below index the first record.
    ASSERT_EQ(moments.size(), 1u);
    EXPECT_EQ(moments[0].caption, u"Recurra");
    EXPECT_EQ(moments[0].style, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
    EXPECT_EQ(moments[0].owner, window);
    // One frame begun and none left open, which shows that the box was enclosed in a matching
    // BeginModal and EndModal.
    EXPECT_EQ(app.modalFrames, 1);
    EXPECT_EQ(app.modalDepth, 0);
    EXPECT_EQ(app.modalWindows, std::vector<HWND>{window});

    // The file before the agreement keeps what it has; from it on every file is told.
    EXPECT_TRUE(files[0].handledMessages.empty());
    EXPECT_EQ(files[1].handledMessages, Disabled());
    EXPECT_EQ(files[2].handledMessages, Disabled());
    EXPECT_FALSE(files[1].dialog.flag);
    EXPECT_EQ(files[2].dialog.number, 0);
}

// Two Starts on the same files. Cancel leaves both untouched, so the second Start has to ask again
// and uses up the queued IDOK; the fixture's TearDown fails the test if an answer is left over.
TEST_F(SamplingDialogQuestionTest, AnythingButOkRefusesTheStartAndChangesNoFile)
{
    UseFilesAndOpenPanel({u"rat1.vyrkym", u"rat2.vyrkym"});
    files[0].dialog.flag = true;
    files[1].dialog.number = 4;

    ModalScript::QueueAnswer(IDCANCEL);
    ClickStart();
    EXPECT_FALSE(engine->mRunning);
    // Starts as false so that the check below passes only if IsStartShown really writes true.
    bool startShown = false;
    engine->OpenMiniwin()->IsStartShown(&startShown);
    EXPECT_TRUE(startShown);
    EXPECT_TRUE(files[0].handledMessages.empty());
    EXPECT_TRUE(files[1].handledMessages.empty());
    EXPECT_TRUE(files[0].dialog.flag);
    EXPECT_EQ(ModalScript::Recorded().size(), 1u);

    // A file whose settings cannot be turned off refuses the start after the agreement.
    files[1].answersMessages = false;
    ModalScript::QueueAnswer(IDOK);
    ClickStart();
    EXPECT_FALSE(engine->mRunning);
    // The first file was already changed when the second refused, and the failed start does not
    // undo that.
    EXPECT_EQ(files[0].handledMessages, Disabled());
}

} // namespace
