// What the engine, the recording cycle and the hardware types drive of whichever status panel
// is open: a dialog in the user's language. The current hardware type owns the panel through
// an owner link; the panel detaches itself from the link when it goes.
#pragma once

#include "base/String.h"
#include "controls/DialogBase.h"
#include "hardware/OwnedBase.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

class KymoSchedGlobal;

class SchedMiniwinBase : public VYR::DialogBase, public OwnedBase {
public:
    SchedMiniwinBase(HWND parent, KymoSchedGlobal* engine, owl::TResId resource, owl::TModule* module);

    // The panel's window, as its hardware type handles it: made (Create) and shown after the
    // panel is linked, shown or hidden on request, destroyed before the panel is deleted or
    // replaced.
    virtual void Show(int showCommand);
    // The owner closes the window: the panel stays linked, and the owner deletes it.
    void Destroy(int returnValue = 0) override;

    // The panel operations; all answer true unless said otherwise.
    virtual bool IsStartShown(bool* startShown) = 0; // 3
    virtual bool ShowStartState() = 0;               // 4
    virtual bool ShowStopState() = 0;                // 5
    virtual bool ResetDisplay() = 0;                 // 6
    // False for negative seconds (the panel then shows that it checks whether sampling can
    // start). The two flags serve the pod's panel.
    virtual bool UpdateStatus(double secondsToNext, double elapsed, double duration, bool windowOn,
                              bool beforeWindow) = 0;   // 7
    virtual bool SetScheduleText(IVYRString* text) = 0; // 8
    // Shown for a percentage other than 0, hidden for 0.
    virtual bool SetProgress(int percent) = 0;                                                  // 9
    virtual bool ShowActiveTransmitters(int /*count*/, const int* /*numbers*/) { return true; } // 10
    virtual bool RefreshBatteryButton(int /*transmitter*/) { return true; }                     // 11
    // Invalidates the whole window.
    virtual bool Repaint(); // 12
    // The schedule's one-second tick, while a schedule runs.
    virtual bool StartTimer(int periodMs) = 0; // 13
    virtual bool StopTimer() = 0;              // 14
    // The caption names the host object's document.
    virtual bool UpdateCaption(IUnknown* hostObject) = 0; // 15

    // IDCANCEL (Escape): the panel closes and stops any running schedule.
    void CmCancel() override;
    // WM_CLOSE (the close box): as IDCANCEL once the user agrees.
    LRESULT EvClose(WPARAM, LPARAM);
    // WM_TIMER: the engine's tick while a schedule runs.
    void EvTimer(UINT timerId);

    // Set when the user opens the settings dialog from the panel, so that the window's
    // destruction that follows is not taken for the user closing the panel.
    bool mClosedForSettings = false;

protected:
    // While a schedule runs the user confirms that closing stops it.
    bool CanClose() override;
    // The user's answer to a question of the module's string table, owned by the panel and
    // framed as the host's modal moment.
    int AskUser(const VYR::String& text, UINT captionId, UINT style);

    KymoSchedGlobal* mEngine; // not owned
    // Set when the owner destroys the window: the owner deletes the panel then.
    bool mClosingByOwner = false;
};

} // namespace KymoRecurra
