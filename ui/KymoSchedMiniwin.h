// The standard status panel ("Recurra Panel") of the hardware types "None" and stimulator: the
// user starts and stops the schedule here and watches it run. Its window timer is the
// schedule's clock: while a schedule runs, each WM_TIMER is one tick of the engine.
//
// The hardware type that built the panel owns it through an owner link. When the user closes
// the window, the panel stops the schedule, leaves the link and deletes itself once the window
// is gone; when the owner closes it (Destroy), the owner deletes it.
#pragma once

#include "base/String.h"
#include "hostclient/EventTableBuilder.h"
#include "hostclient/HOXEventHandlerBase.h"
#include "ui/KeptControl.h"
#include "ui/PanelWindow.h"
#include "ui/SchedMiniwinBase.h"
#include "ui/SchedStatusText.h"

namespace KymoRecurra {

class KymoSchedGlobal;
class PanelTemplate;

class KymoSchedMiniwin : public SchedMiniwinBase, public PanelWindow, public HOXEventHandlerBase {
public:
    static constexpr UINT kTimerId = 1;

    // Control ids of the panel's template.
    static constexpr int kScheduleLabel = 1135;
    static constexpr int kScheduleText = 1134;
    static constexpr int kButtonPlace = 1144;
    static constexpr int kProgress = 1114;
    static constexpr int kBusyBar = 1116;
    static constexpr int kStatusLabel = 1136;
    static constexpr int kNowText = 1123;
    static constexpr int kNextText = 1122;
    static constexpr int kHelpButton = 1164;
    static constexpr int kSettingsButton = 1115;
    static constexpr int kStartStopButton = 1096;

    // Nothing is made until Create. `windowId` names the panel's remembered position.
    KymoSchedMiniwin(HWND parent, KymoSchedGlobal* engine, ULONGLONG windowId, UINT resourceId, HINSTANCE module);
    ~KymoSchedMiniwin() override;

    bool Create() override;
    void Show(int showCommand) override;
    void Destroy() override;

    bool IsStartShown(bool* startShown) override;
    bool ShowStartState() override;
    bool ShowStopState() override;
    bool ResetDisplay() override;
    bool UpdateStatus(double secondsToNext, double elapsed, double duration, bool windowOn, bool beforeWindow) override;
    bool SetScheduleText(IVYRString* text) override;
    bool SetProgress(int percent) override;
    bool Repaint() override;
    bool StartTimer(int periodMs) override;
    bool StopTimer() override;
    bool UpdateCaption(IUnknown* hostObject) override;

    // The response table: the panel's buttons, IDCANCEL, WM_TIMER, WM_DESTROY, WM_CLOSE.
    void StartStopSchedule();
    void CmSettings();
    void CmHelp();
    void CmCancel();
    void EvTimer();
    void EvDestroy();
    // While a schedule runs the user confirms that closing stops it.
    bool CanClose();

    // Why a start was refused, on the first status line where the user sees it.
    void ShowStartRefusal(UINT titleId, UINT textId);

    HOX_DECLARE_EVENT_TABLE();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowGone() override;

private:
    void SetupWindow();
    // The window's last look: where it was goes into the engine's placement record.
    void CleanupWindow();
    // The window's screen rectangle, pulled onto its monitor's work area, as the engine keeps it.
    void StorePlacement();
    // Decides whether the Start/Stop button may be pressed now.
    void Paint();
    // The checks of each selected data file before a start; false when the start is refused.
    bool FilesAllowStart();
    HWND Control(int id) const;
    // The top of the z-order, without taking the focus.
    void BringToTop();
    // The host's answer to a modal question, framed for the host.
    int AskUser(const VYR::String& text, UINT captionId, UINT style);
    // The text `id` of the Start/Stop button, loaded into `kept` on first use.
    const VYR::String& ButtonText(UINT id, VYR::String& kept);

    KymoSchedGlobal* mEngine; // not owned
    HWND mParent;
    ULONGLONG mWindowId;
    UINT mResourceId;
    HINSTANCE mModule;
    const PanelTemplate* mTemplate = nullptr;
    // The controls, once the window has them. Those that each tick sets keep what they were
    // asked last.
    KeptControl mStatusLabel;        // "Status:"
    KeptControl mNowText;            // first status line
    KeptControl mNextText;           // second status line
    HWND mScheduleText = nullptr;    // the schedule's description
    VYR::String mScheduleTextShown;  // what it shows
    KeptControl mProgress;           // the current wait or recording
    HWND mStartStopButton = nullptr; // offers Start or Stop
    HWND mButtonPlace = nullptr;     // where the Start/Stop button goes
    KeptControl mBusyBar;            // while the panel waits for sampling to become possible
    HWND mHelpButton = nullptr;
    SchedStatusText mStatusLines; // kept from one status update to the next
    bool mStatusLinesInUse = false;
    UINT_PTR mTimerId = 0;
    bool mStartShown = true;
    VYR::String mStartText; // the button's texts, once loaded
    VYR::String mStopText;
    // Set when the owner destroys the window: the owner deletes the panel then.
    bool mClosingByOwner = false;
};

} // namespace KymoRecurra
