// What the engine, the recording cycle and the hardware types drive of whichever status panel
// is open. The current hardware type owns the panel through an owner link; the panel detaches
// itself from the link when it goes.
#pragma once

#include "hardware/OwnedBase.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

class SchedMiniwinBase : public OwnedBase {
public:
    SchedMiniwinBase() = default;

    // The panel's window, as its hardware type handles it: made and shown after the panel is
    // linked, shown or hidden on request, destroyed before the panel is deleted or replaced.
    virtual bool Create() = 0;
    virtual void Show(int showCommand) = 0;
    virtual void Destroy() = 0;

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
    virtual bool Repaint() = 0; // 12
    // The schedule's one-second tick, while a schedule runs.
    virtual bool StartTimer(int periodMs) = 0; // 13
    virtual bool StopTimer() = 0;              // 14
    // The caption names the host object's document.
    virtual bool UpdateCaption(IUnknown* hostObject) = 0; // 15

    // Set when the user opens the settings dialog from the panel, so that the window's
    // destruction that follows is not taken for the user closing the panel.
    bool mClosedForSettings = false;
};

} // namespace KymoRecurra
