// What the panel does with the user's clicks and with its window's end: starting and stopping
// the schedule, the settings dialog, help and closing.
#include "ui/KymoSchedMiniwin.h"

#include "base/LocalTime.h"
#include "base/OFormatStringStream.h"
#include "controls/BalloonHelp.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoRecordingControl.h"
#include "hostclient/LoadResourceString.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/Icons.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/DocumentTitle.h"
#include "ui/SamplingService.h"

namespace KymoRecurra {

namespace {

constexpr UINT kSamplingTitle = 124;
constexpr UINT kSamplingText = 123;
constexpr UINT kNoHardwareTitle = 146;
constexpr UINT kNoHardwareText = 149;
constexpr UINT kSamplingDialogText = 180;
constexpr UINT kSamplingDialogCaption = 181;

// The refusal's balloon closes on a click or when the mouse leaves it, and then deletes itself.
constexpr DWORD kRefusalBalloonOptions = 0x7E00;

constexpr const char* kHelpTopic = "Sched_Panel";
constexpr const char* kHelpFile = "RecurraHelp";

} // namespace

void KymoSchedMiniwin::StartStopSchedule()
{
    if (mEngine->mRunning) {
        ShowStartState();
        mEngine->StopSchedule(0);
        ScheduleStoppedByUser();
        return;
    }
    // Every refusal below ends with the button offering Start again.
    ShowStopState();
    if (!mEngine->ValidateRecordingTime(mEngine->mRecordTime) || !FilesAllowStart()) {
        ShowStartState();
        return;
    }
    // The first daily window is the one of today.
    VYR::LocalTime now;
    now.SetToNow();
    mEngine->mScheduleDay = now;
    mEngine->mLastDayStamp = now;
    mEngine->StartSchedule(0);
}

bool KymoSchedMiniwin::FilesAllowStart()
{
    // Asked once per click: the agreement covers this file and every later one.
    bool settingsAgreed = false;
    int fileIndex = 0;
    for (const SchedFileSlot& row : mEngine->mFiles) {
        if (!row.mSelected || row.mDocumentIface == nullptr)
            continue;
        IKymoDocument* document = row.mDocumentIface;
        if (!HardwareAllowsStart(document, fileIndex++))
            return false;
        if (!settingsAgreed && mEngine->HasSamplingDialogSettings(document)) {
            VYR::String format;
            LoadResourceString(format, GetInstance(), kSamplingDialogText, true);
            VYR::OFormatStringStream question(format);
            question << DocumentTitle(document);
            if (AskUser(question.str(), kSamplingDialogCaption, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
                return false;
            settingsAgreed = true;
        }
        if (settingsAgreed && !mEngine->DisableSamplingDialogSettings(document))
            return false;

        ComPtr<IKymoRecordingControl> control;
        if (FAILED(document->GetRecordingControl(control.Out())) || !control)
            return false;
        VARIANT_BOOL sampling = VARIANT_FALSE;
        if (SUCCEEDED(control->IsSampling(nullptr, &sampling)) && sampling != VARIANT_FALSE) {
            ShowStartRefusal(kSamplingTitle, kSamplingText);
            return false;
        }
        VARIANT_BOOL canSample = VARIANT_FALSE;
        ComPtr<IVYRString> message;
        const HRESULT sampleAnswer = control->CanStartSampling(nullptr, &canSample, message.Out());
        VARIANT_BOOL canRecord = VARIANT_FALSE;
        const bool able = SUCCEEDED(sampleAnswer) && canSample != VARIANT_FALSE &&
                          SUCCEEDED(control->CanStartRecording(0, &canRecord)) && canRecord != VARIANT_FALSE;
        if (!able) {
            ShowStartRefusal(kNoHardwareTitle, kNoHardwareText);
            return false;
        }
    }
    return true;
}

void KymoSchedMiniwin::ShowStartRefusal(UINT titleId, UINT textId)
{
    VYR::String title;
    VYR::String text;
    LoadResourceString(title, GetInstance(), titleId, true);
    LoadResourceString(text, GetInstance(), textId, true);
    // An error balloon pointing at the button; it deletes itself when it closes.
    HWND button = mStartStopButton->GetHandle();
    auto* balloon = new WTL::CBalloonHelp;
    balloon->SetAnchorWindow(button);
    balloon->mMouseTolerance = 70;
    balloon->SetIconResource(IDI_WARNING);
    if (balloon->Create(button, title.c_str(), text.c_str(), nullptr, kRefusalBalloonOptions, nullptr, 0,
                        WTL::BalloonLayout::kStandard))
        return;
    delete balloon;
    // No balloon to be had: the reason goes on the first status line, around the kept one.
    mKeptNowText.Forget();
    mNowText->SetText(text.c_str());
}

void KymoSchedMiniwin::CmSettings()
{
    mClosedForSettings = true;
    StorePlacement();
    // The dialog closes this panel and may replace it: it runs once this click is handled, so
    // that the panel is never deleted inside its own handler.
    KymoSchedGlobal* engine = mEngine;
    RunAfterMessage([engine] {
        engine->OpenSettingsDialog();
        // A panel open after the dialog is one the dialog left (the dialog refused to open, or
        // a schedule ran meanwhile): it is no longer closed for the dialog.
        if (SchedMiniwinBase* panel = engine->OpenMiniwin())
            panel->mClosedForSettings = false;
    });
}

const char* KymoSchedMiniwin::HelpTopic() const
{
    return kHelpTopic;
}

void KymoSchedMiniwin::CmHelp()
{
    IKymoApplication* application = mEngine->mHostApp;
    if (application == nullptr)
        return;
    const VYR::String topic(HelpTopic(), VYR::String::kFromUtf8);
    const VYR::String file(kHelpFile, VYR::String::kFromUtf8);
    application->ShowHelp(topic.Interface(), file.Interface());
}

LRESULT KymoSchedMiniwin::EvDestroy(WPARAM, LPARAM)
{
    if (mClosedForSettings) {
        mClosedForSettings = false;
        return 0;
    }
    mEngine->mShowPanel = false;
    mEngine->StopSchedule(0);
    if (mClosingByOwner)
        return 0; // the owner deletes what it closes itself
    // Closed by the user: the panel leaves its owner, and nobody else will delete it. Not
    // here, inside its own handler, but once the loop is back.
    if (mOwner != nullptr) {
        OwnerBaseInterface* owner = mOwner;
        mOwner = nullptr;
        owner->DetachOwned();
    }
    mDeletion = RunAfterMessage([this] {
        mDeletion = 0;
        delete this;
    });
    return 0;
}

} // namespace KymoRecurra
