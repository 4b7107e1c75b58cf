/*
 * Handles the closing, timer and question parts that the status panels share. The owner closes
 * through Destroy, which leaves the engine alone. The user's close box goes through EvClose and
 * CanClose to CmCancel, which also stops the schedule. The engine may be null throughout.
 */
#include "ui/SchedMiniwinBase.h"

#include "host/api/IKymoApplication.h"
#include "hostclient/LoadResourceString.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"

namespace KymoRecurra {

namespace {

constexpr UINT kCloseCaption = 183;
constexpr UINT kCloseText = 184;

} // namespace

SchedMiniwinBase::SchedMiniwinBase(HWND parent, KymoSchedGlobal* engine, owl::TResId resource, owl::TModule* module)
    : VYR::DialogBase(parent, resource, module), mEngine(engine)
{
}

void SchedMiniwinBase::Show(int showCommand)
{
    if (GetHandle() != nullptr)
        ShowWindow(showCommand);
}

void SchedMiniwinBase::Destroy(int returnValue)
{
    if (GetHandle() == nullptr)
        return;
    // Set before the base call, because the window's destruction messages can arrive during it.
    mClosingByOwner = true;
    VYR::DialogBase::Destroy(returnValue);
}

bool SchedMiniwinBase::Repaint()
{
    Invalidate(true);
    return true;
}

bool SchedMiniwinBase::CanClose()
{
    if (mEngine != nullptr && mEngine->mRunning) {
        VYR::String text;
        LoadResourceString(text, GetInstance(), kCloseText, true);
        // Anything but OK keeps the panel open, including the 0 that MessageBoxW returns when it
        // fails.
        if (AskUser(text, kCloseCaption, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return false;
    }
    return VYR::DialogBase::CanClose();
}

int SchedMiniwinBase::AskUser(const VYR::String& text, UINT captionId, UINT style)
{
    VYR::String caption;
    LoadResourceString(caption, GetInstance(), captionId, true);
    // Read once, so that BeginModal and EndModal reach the same application even if the field
    // changes while the message box dispatches messages.
    IKymoApplication* application = mEngine != nullptr ? mEngine->mHostApp : nullptr;
    if (application != nullptr)
        application->BeginModal(GetHandle());
    const int answer = MessageBoxW(GetHandle(), text.c_str(), caption.c_str(), style);
    if (application != nullptr)
        application->EndModal();
    return answer;
}

LRESULT SchedMiniwinBase::EvClose(WPARAM, LPARAM)
{
    if (CanClose())
        CmCancel();
    return 0;
}

void SchedMiniwinBase::CmCancel()
{
    // The user closes it, not the owner: the dialog's own Destroy, as its CmCancel does.
    VYR::DialogBase::Destroy(IDCANCEL);
    // Members are read after the window is gone, so the panel object must outlive its own Destroy
    // call.
    if (mEngine == nullptr)
        return;
    mEngine->mShowPanel = false;
    mEngine->mPanelShown = false;
    mEngine->StopSchedule(0);
}

void SchedMiniwinBase::EvTimer(UINT)
{
    // A timer message that arrives after the schedule has stopped does nothing.
    if (mEngine != nullptr && mEngine->mRunning)
        mEngine->Tick();
}

} // namespace KymoRecurra
