// What the engine asks about its data files: saved, safe to autosave, and the sampling-dialog
// settings that a start turns off.
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ScheduleFakes::FakeDataFile;
using ScheduleFakes::SamplingDialogMessage;

namespace {

// Puts the engine in front of a fake document manager whose files the tests create row by row. A
// case changes the files or the rows, then makes one engine call and reads its answer.
class DocumentQueriesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        framework.offersMessaging = true;
        // The engine's pointer is set without taking a reference, so the one the engine counts on
        // is added by hand; a test that clears the pointer has to release it as well.
        manager.AddRef();
        engine->mDocManager = &manager;
    }

    // Opened in the host and selected in row k.
    FakeDataFile& Select(std::size_t k, std::u16string path = u"C:\\data\\rat.vyrkym")
    {
        FakeDataFile& file = hostFiles.emplace_back(std::move(path));
        manager.documents.push_back(file.Identity());
        SchedFileSlot& row = engine->mFiles[k];
        row.mSelected = true;
        row.mDocument = file.Identity();
        row.mDocumentIface = &file;
        return file;
    }

    ScheduleFakes::FakeDocumentManager manager;
    // A deque, because rows keep pointers to its elements: a second Select must not move the first
    // file, as a growing vector would.
    std::deque<FakeDataFile> hostFiles;
};

// A handler that counts who holds it.
class CountedHandler final : public IMessageHandler {
public:
    // Starts at zero with no reference for the creator, so the number is exactly what others hold.
    LONG references = 0;
    bool droppedToZero = false; // a real handler would have been deleted
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Stays set once the count has touched zero. A release followed by AddRef runs 1, 0, 1 and
        // ends on a harmless-looking 1; only this flag still tells.
        droppedToZero = droppedToZero || references == 1;
        return static_cast<ULONG>(--references);
    }
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage*) override { return 0; }
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler** root) override
    {
        *root = nullptr;
        return E_NOTIMPL;
    }
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage*) override { return TRUE; }
};

// The lambdas run inside the loop, after the reset, not while the table is built. Deselected rows
// are ignored even though the manager still lists their file, whereas a missing schedule document
// or manager counts as not saved.
TEST_F(DocumentQueriesTest, AllFilesSavedAsksEveryOpenFilesScheduleDocumentAboutTheSelectedRows)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"two saved files",
         [this] {
             Select(0);
             Select(1);
         },
         true},
        {"nothing open", [] {}, true},
        {"a new or unsavable selected file",
         [this] {
             Select(0);
             Select(1).schedule.unsaved = true;
         },
         false},
        {"an unsaved file that is not selected",
         [this] {
             Select(0);
             Select(1).schedule.unsaved = true;
             // Select has switched the row on, so it is switched off again here; the unsaved file
             // stays open in the host.
             engine->mFiles[1].mSelected = false;
         },
         true},
        {"an open file without a schedule document",
         [this] {
             Select(0);
             Select(1).hasSchedule = false;
         },
         false},
        {"no document manager",
         [this] {
             Select(0);
             // Pointer and reference go together, which keeps the manager's count in step with
             // SetUp.
             engine->mDocManager = nullptr;
             manager.Release();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows are emptied first because they point at files that the next line destroys.
        engine->mFiles = {};
        hostFiles.clear();
        manager.documents.clear();
        // Gives back the pointer and the reference that the case without a manager took, so that a
        // case added behind it starts like the others.
        if (engine->mDocManager == nullptr) {
            manager.AddRef();
            engine->mDocManager = &manager;
        }
        c.arrange();
        EXPECT_EQ(engine->AllFilesSaved(engine->mFiles), c.saved);
    }
}

// Two results are checked per case: an unnamed file or one without a file interface only refuses,
// while a selected protected file also turns mAutosave off. Several cases use rows 0 and 2, so the
// search has to pass the empty row 1 to find the offender.
TEST_F(DocumentQueriesTest, NoGlpOrSignedFilesRefusesUnnamedAndProtectedFilesAndOnlyProtectedOnesStopAutosave)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool allowed;
        bool autosaveAfter;
    };
    const std::vector<Case> cases = {
        {"plain saved files",
         [this] {
             Select(0);
             Select(2);
         },
         true, true},
        {"a file never saved",
         [this] {
             Select(0);
             Select(2, u"");
         },
         false, true},
        {"a file without a file interface", [this] { Select(0).answersFile = false; }, false, true},
        {"a GLP or signed file",
         [this] {
             Select(0);
             Select(2).security.signedOrGlp = true;
         },
         false, false},
        {"a GLP file that is not selected",
         [this] {
             Select(0).security.signedOrGlp = true;
             engine->mFiles[0].mSelected = false;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->mFiles = {};
        hostFiles.clear();
        // Set for each case, since a protected file in an earlier one leaves it off.
        engine->mAutosave = true;
        c.arrange();
        EXPECT_EQ(engine->NoGlpOrSignedFiles(), c.allowed);
        EXPECT_EQ(engine->mAutosave, c.autosaveAfter);
    }
}

// The way runs from the file over its recording control and sampling setup to the settings. The
// cases that break it switch the flag on first, so a false answer can only come from the missing
// link.
TEST_F(DocumentQueriesTest, SamplingDialogSettingsCountWhenEitherIsOnAndTheWholeWayLeadsThere)
{
    struct Case {
        const char* name;
        std::function<void(FakeDataFile&)> arrange;
        bool has;
    };
    const std::vector<Case> cases = {
        {"both off", [](FakeDataFile&) {}, false},
        {"the flag on", [](FakeDataFile& f) { f.dialog.flag = true; }, true},
        {"the number on", [](FakeDataFile& f) { f.dialog.number = 3; }, true},
        {"both on",
         [](FakeDataFile& f) {
             f.dialog.flag = true;
             f.dialog.number = 1;
         },
         true},
        {"no recording control",
         [](FakeDataFile& f) {
             f.dialog.flag = true;
             f.hasControl = false;
         },
         false},
        {"no sampling setup",
         [](FakeDataFile& f) {
             f.dialog.flag = true;
             f.control.samplingSetup = nullptr;
         },
         false},
        {"a setup without settings",
         [](FakeDataFile& f) {
             f.dialog.flag = true;
             f.dialog.hasSettings = false;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDataFile file;
        c.arrange(file);
        EXPECT_EQ(engine->HasSamplingDialogSettings(&file), c.has);
        EXPECT_EQ(file.dialog.references, 0) << "the settings are let go";
        // Holds for the broken ways too: whatever was fetched before the missing link is released.
        EXPECT_EQ(file.control.references, 0);
    }
    EXPECT_FALSE(engine->HasSamplingDialogSettings(nullptr));
}

TEST_F(DocumentQueriesTest, DisableSendsBothMessagesToTheDocumentAndGivesTheSenderItsTargetBack)
{
    FakeDataFile file;
    file.dialog.flag = true;
    file.dialog.number = 5;
    CountedHandler root;
    // The engine now holds root with one reference, which the checks on references and
    // droppedToZero follow through the change of target and back.
    engine->SetTarget(&root, true);

    EXPECT_TRUE(engine->DisableSamplingDialogSettings(&file));
    // Compared as a sequence: message 9 has to reach the document before message 7.
    EXPECT_EQ(file.handledMessages, (std::vector<DWORD>{SamplingDialogMessage(9), SamplingDialogMessage(7)}));
    ASSERT_EQ(framework.deliveries.size(), 2u);
    for (const auto& delivery : framework.deliveries) {
        EXPECT_EQ(delivery.flags, 0u);
        EXPECT_NE(delivery.target, &root) << "sent to the document, not the engine's tree";
    }
    EXPECT_FALSE(engine->HasSamplingDialogSettings(&file));
    // The held target is held again, by one reference.
    EXPECT_EQ(engine->Target(), &root);
    EXPECT_EQ(root.references, 1);
    EXPECT_FALSE(root.droppedToZero);

    // A sender that cannot send leaves the settings on and says so.
    file.dialog.flag = true;
    engine->Enable(false);
    EXPECT_FALSE(engine->DisableSamplingDialogSettings(&file));
    EXPECT_TRUE(file.dialog.flag);
    // The early way out must leave the target in place as well, not only the completed one.
    EXPECT_EQ(engine->Target(), &root);
    engine->Enable(true);

    // root is local to this test, so the engine has to drop it before it goes out of scope.
    engine->SetTarget(nullptr, false);
    EXPECT_EQ(root.references, 0);
    EXPECT_EQ(file.references, 0);
}

// Each case removes one link. The flag is on beforehand, and still being on afterwards shows that
// a refusal changes nothing in the file.
TEST_F(DocumentQueriesTest, DisableWithoutTheWayToTheSettingsOrToTheDocumentSendsNothing)
{
    const std::vector<std::pair<const char*, std::function<void(FakeDataFile&)>>> cases = {
        {"no recording control", [](FakeDataFile& f) { f.hasControl = false; }},
        {"no sampling setup", [](FakeDataFile& f) { f.control.samplingSetup = nullptr; }},
        {"a setup without settings", [](FakeDataFile& f) { f.dialog.hasSettings = false; }},
        {"a document that takes no messages", [](FakeDataFile& f) { f.answersMessages = false; }},
    };
    IMessageHandler* before = engine->Target();
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        FakeDataFile file;
        file.dialog.flag = true;
        arrange(file);
        EXPECT_FALSE(engine->DisableSamplingDialogSettings(&file));
        EXPECT_TRUE(file.dialog.flag);
    }
    // Deliveries add up over the loop, so this single check covers all the cases.
    EXPECT_TRUE(framework.deliveries.empty());
    EXPECT_EQ(engine->Target(), before);
}

} // namespace
