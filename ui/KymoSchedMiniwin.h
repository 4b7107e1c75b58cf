// The standard status panel ("Recurra Panel") of the hardware types "None" and stimulator: the
// user starts and stops the schedule here and watches it run. Its window timer is the
// schedule's clock: while a schedule runs, each WM_TIMER is one tick of the engine. It is built
// from dialog template 112, and the host remembers where it was.
//
// The hardware type that built the panel owns it through an owner link. When the user closes
// the window, the panel stops the schedule and leaves the link, and it is deleted once the
// message loop is back; when the owner closes it (Destroy), the owner deletes it.
#pragma once

#include "base/String.h"
#include "controls/TBmpTxtButton.h"
#include "controls/VYRCylonProgressBar.h"
#include "host/api/IKymoDocument.h"
#include "hostclient/EventTableBuilder.h"
#include "hostclient/PersistantWnd.h"
#include "platform/owl/Bitmap.h"
#include "platform/owl/Button.h"
#include "platform/owl/Gauge.h"
#include "platform/owl/Static.h"
#include "ui/KeptControl.h"
#include "ui/RunAfterMessage.h"
#include "ui/SchedMiniwinBase.h"
#include "ui/SchedStatusText.h"
#include "ui/TStatusLine.h"

#include <memory>
#include <optional>

namespace KymoRecurra {

class KymoSchedGlobal;

class KymoSchedMiniwin : public SchedMiniwinBase, public PersistantWnd {
public:
    static constexpr UINT kTimerId = 1;
    static constexpr UINT kTemplateId = 112;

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

    // Nothing is made until Create. `windowId` names the panel's remembered place; without a
    // module the template is this module's own.
    KymoSchedMiniwin(HWND parent, KymoSchedGlobal* engine, ULONGLONG windowId, UINT resourceId = kTemplateId,
                     owl::TModule* module = nullptr);
    ~KymoSchedMiniwin() override;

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

    // The response table's handlers: the panel's buttons and its window's end.
    void StartStopSchedule();
    void CmSettings();
    void CmHelp();
    LRESULT EvDestroy(WPARAM, LPARAM);
    LRESULT EvPaint(WPARAM, LPARAM);

    // Why a start was refused, shown to the user at the Start/Stop button.
    void ShowStartRefusal(UINT titleId, UINT textId);

    // Own table, then the persistent window's, then the dialog's.
    bool Find(owl::TEventInfo& info) override;

    HOX_DECLARE_EVENT_TABLE();

protected:
    void SetupWindow() override;

    // What a hardware type's panel adds to the standard one.
    // Before the standard checks of each selected data file in a Start click (`fileIndex` 0 for
    // the first): false refuses the start, once the user has been told why.
    virtual bool HardwareAllowsStart(IKymoDocument* /*document*/, int /*fileIndex*/) { return true; }
    // After the user stopped the schedule with the Start/Stop button.
    virtual void ScheduleStoppedByUser() {}
    // The panel's help topic, UTF-8.
    virtual const char* HelpTopic() const;

    // The window's last look: where it was goes into the engine's placement record.
    void CleanupWindow() override;
    owl::TWindow& PersistentWindow() override { return *this; }

private:
    using TThisClass = KymoSchedMiniwin;
    static const owl::TResponseTableEntry<KymoSchedMiniwin> sResponseTable[];

protected:
    // The window's screen rectangle, pulled onto its monitor's work area, as the engine keeps it.
    void StorePlacement();
    // Decides whether the Start/Stop button may be pressed now.
    void DecideStartStopEnabled();
    // The busy bar shown or hidden, its segment running or still. Inline: every status update
    // asks for the look it has already.
    void ShowBusyBar(bool shown, bool animated)
    {
        if (!shown || !animated) {
            // Hidden: its timer stopped; shown still, it keeps what it does.
            if (!shown && mBusyBar->mRunning)
                mBusyBar->StopAnimation();
        } else if (!mBusyBar->mRunning) {
            mBusyBar->StartAnimation();
        }
        mKeptBusyBar.Show(shown);
    }
    // UpdateStatus while the kept lines are in use, from a call it made: lines of this call's own.
    bool ShowOwnStatusLines(double secondsToNext, double elapsed, double duration);
    // SetProgress for another percentage than it was asked for last. Out of line: in most
    // seconds the percentage stays.
    [[gnu::noinline]] void ShowProgress(int percent);
    // The Start/Stop button's look and text.
    void ShowStartStop(const std::unique_ptr<owl::TBitmap>& glyph, UINT textId, VYR::String& text);
    // The checks of each selected data file before a start; false when the start is refused.
    bool FilesAllowStart();
    // The top of the z-order, without taking the focus.
    void BringToTop();
    // The text `id` of the Start/Stop button, loaded into `kept` on first use.
    const VYR::String& ButtonText(UINT id, VYR::String& kept);
    // Where the host remembers the panel, put into the engine's record when that has none.
    void RestoreHostPlacement();

    ULONGLONG mWindowId;
    std::unique_ptr<owl::TBitmap> mStartGlyph; // the Start and Stop looks of the button
    std::unique_ptr<owl::TBitmap> mStopGlyph;
    // The control objects, children of the dialog, which deletes them. The status lines show
    // mStatusLines.
    TStatusLine* mNowText;
    TStatusLine* mNextText;
    owl::TStatic* mScheduleText;
    owl::TStatic* mStatusLabel;
    owl::TGauge* mProgress;
    VYRControls::TBmpTxtButton* mStartStopButton;
    owl::TStatic* mButtonPlace;
    VYRControls::VYRCylonProgressBar* mBusyBar;
    VYRControls::TBmpTxtButton* mHelpButton;
    owl::TButton* mSettingsButton;
    // Those that each tick sets keep what they were asked last.
    KeptControl mKeptStatusLabel;
    KeptControl mKeptNowText;
    KeptControl mKeptNextText;
    KeptControl mKeptProgress;
    KeptControl mKeptBusyBar;
    int mProgressShown = -1; // the gauge's value as last set
    // The percentage SetProgress was asked for last, which the gauge shows; none for a new
    // gauge window.
    std::optional<int> mProgressAsked;
    VYR::String mScheduleTextShown;
    SchedStatusText mStatusLines; // kept from one status update to the next
    bool mStatusLinesInUse = false;
    UINT_PTR mTimerId = 0;
    bool mStartShown = true;
    // The text id that the Start/Stop button shows with its glyph, and the button window it
    // was set on; 0 while unknown. Every start and end of a recording shows the stop state again.
    UINT mStartStopShown = 0;
    HWND mStartStopShownOn = nullptr;
    VYR::String mStartText; // the button's texts, once loaded
    VYR::String mStopText;
    // The deletion of a panel the user closed, once the loop is back.
    DeferredWork mDeletion = 0;
};

} // namespace KymoRecurra
