// What the panel does with the user's clicks and with its window's messages: starting and
// stopping the schedule, the settings dialog, help, closing, and the timer's tick.
#include "ui/KymoSchedMiniwin.h"

#include "base/LocalTime.h"
#include "base/OFormatStringStream.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoRecordingControl.h"
#include "hostclient/LoadResourceString.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/DocumentTitle.h"

namespace KymoRecurra {

namespace {

constexpr UINT kSamplingTitle = 124;
constexpr UINT kSamplingText = 123;
constexpr UINT kNoHardwareTitle = 146;
constexpr UINT kNoHardwareText = 149;
constexpr UINT kSamplingDialogText = 180;
constexpr UINT kSamplingDialogCaption = 181;
constexpr UINT kCloseCaption = 183;
constexpr UINT kCloseText = 184;

constexpr const char* kHelpTopic = "Sched_Panel";
constexpr const char* kHelpFile = "RecurraHelp";

} // namespace

LRESULT KymoSchedMiniwin::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The platform calls in here: nothing may leave but the answer. A handler may end with the
    // panel deleted (the settings dialog closes it), so nothing of it is touched after one.
    try {
        switch (message) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
            case IDCANCEL:
                CmCancel();
                return 0;
            case kStartStopButton:
                if (HIWORD(wParam) == BN_CLICKED)
                    StartStopSchedule();
                return 0;
            case kSettingsButton:
                if (HIWORD(wParam) == BN_CLICKED)
                    CmSettings();
                return 0;
            case kHelpButton:
                if (HIWORD(wParam) == BN_CLICKED)
                    CmHelp();
                return 0;
            default:
                break;
            }
            break;
        case WM_TIMER:
            EvTimer();
            return 0;
        case WM_CLOSE:
            if (CanClose())
                DestroyWindow(Handle());
            return 0;
        case WM_DESTROY:
            CleanupWindow();
            EvDestroy();
            return 0;
        case WM_PAINT:
            Paint();
            break;
        default:
            break;
        }
    } catch (...) {
        // Reported where it was raised; the window goes on.
        return 0;
    }
    return PanelWindow::WindowProc(message, wParam, lParam);
}

void KymoSchedMiniwin::WindowGone()
{
    // Closed by the user and left by its owner: nobody else will delete it.
    if (!mClosingByOwner && mOwner == nullptr)
        delete this;
}

void KymoSchedMiniwin::StartStopSchedule()
{
    if (mEngine->mRunning) {
        ShowStartState();
        mEngine->StopSchedule(0);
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
    for (const SchedFileSlot& row : mEngine->mFiles) {
        if (!row.mSelected || row.mDocumentIface == nullptr)
            continue;
        IKymoDocument* document = row.mDocumentIface;
        if (!settingsAgreed && mEngine->HasSamplingDialogSettings(document)) {
            VYR::String format;
            LoadResourceString(format, mModule, kSamplingDialogText, true);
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

void KymoSchedMiniwin::ShowStartRefusal(UINT, UINT textId)
{
    VYR::String text;
    LoadResourceString(text, mModule, textId, true);
    // Around the kept status line: the next status update sets it again.
    mNowText.Forget();
    SetWindowTextW(mNowText.Handle(), text.c_str());
}

int KymoSchedMiniwin::AskUser(const VYR::String& text, UINT captionId, UINT style)
{
    VYR::String caption;
    LoadResourceString(caption, mModule, captionId, true);
    IKymoApplication* application = mEngine->mHostApp;
    if (application != nullptr)
        application->BeginModal(Handle());
    const int answer = MessageBoxW(Handle(), text.c_str(), caption.c_str(), style);
    if (application != nullptr)
        application->EndModal();
    return answer;
}

void KymoSchedMiniwin::CmSettings()
{
    mClosedForSettings = true;
    StorePlacement();
    // Closes this panel, which may be gone on return.
    mEngine->OpenSettingsDialog();
}

void KymoSchedMiniwin::CmHelp()
{
    IKymoApplication* application = mEngine->mHostApp;
    if (application == nullptr)
        return;
    const VYR::String topic(kHelpTopic, VYR::String::kFromUtf8);
    const VYR::String file(kHelpFile, VYR::String::kFromUtf8);
    application->ShowHelp(topic.Interface(), file.Interface());
}

void KymoSchedMiniwin::CmCancel()
{
    mEngine->mShowPanel = false;
    mEngine->mPanelShown = false;
    mEngine->StopSchedule(0);
    // Last: once the window is gone the panel may be too.
    DestroyWindow(Handle());
}

void KymoSchedMiniwin::EvTimer()
{
    if (mEngine->mRunning)
        mEngine->Tick();
}

void KymoSchedMiniwin::EvDestroy()
{
    if (mClosedForSettings) {
        mClosedForSettings = false;
        return;
    }
    mEngine->mShowPanel = false;
    mEngine->StopSchedule(0);
    // The owner deletes what it closes itself; a panel the user closed leaves its owner.
    if (!mClosingByOwner && mOwner != nullptr) {
        OwnerBaseInterface* owner = mOwner;
        mOwner = nullptr;
        owner->DetachOwned();
    }
}

bool KymoSchedMiniwin::CanClose()
{
    if (!mEngine->mRunning)
        return true;
    VYR::String text;
    LoadResourceString(text, mModule, kCloseText, true);
    return AskUser(text, kCloseCaption, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

} // namespace KymoRecurra
