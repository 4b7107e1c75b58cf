// The battery test of every checked data-file row of the pod's settings sub-pane, one row after
// another on the sub-pane's window timer: "R&un battery test" starts it, "Stop &battery test" or
// a click on any of the rows' battery buttons stops it. The REMOTE line stays high from the
// first row to the last; each row's transmitter is its battery button's.
//
// The sub-pane owns it and wires it: it sets the buttons, the Run and Stop windows and the data
// file, routes its WM_TIMER to Tick, the two buttons' clicks to RunOrStop, and the battery
// buttons' BN_CLICKED to OnBatteryButtonClicked.
#pragma once

#include "host/api/IKymoDocument.h"
#include "platform/owl/Window.h"

#include <array>
#include <cstdint>

namespace KymoRecurra {

class BatteryButton;
class KymoSchedGlobal;

class BatteryTestRows {
public:
    static constexpr int kRows = 8;

    // Neither is owned; the timer runs on `pane`, which also owns the messages.
    BatteryTestRows(KymoSchedGlobal* engine, owl::TWindow* pane);

    // Starts the test, or stops the one that runs (of either form). Refused, with a message,
    // without a pod or while a schedule runs; nothing happens without a data file or a checked row.
    void RunOrStop();
    // One tick of the timer.
    void Tick();
    // After a battery button's own click: a single test that has just started takes over the
    // Stop button; otherwise the all-rows test stops.
    void OnBatteryButtonClicked();
    // Ends every row's part: the timer killed, the last known states restored, each checked
    // row's button stopped. The pod lines are the caller's.
    void StopAllRows();
    // What closing the sub-pane does: any test stopped and the pod put to rest.
    void StopAndRest();
    void ShowRunButton();
    void ShowStopButton();
    bool Running() const noexcept { return mTestTimer != 0; }

    KymoSchedGlobal* mEngine;
    owl::TWindow* mPane;
    std::array<BatteryButton*, kRows> mButtons{};
    HWND mRunButton = nullptr;
    HWND mStopButton = nullptr;
    // The data file the pod is driven through: the engine's current one when the pane was set up.
    IKymoDocument* mTestDocument = nullptr;
    std::array<bool, kRows> mRowInTest{}; // the row's check box is checked
    std::int32_t mTestRow = 0;
    double mTestCounter = 0.0;
    UINT_PTR mTestTimer = 0;

private:
    // The first row in test after `row`, or kRows.
    int NextRow(int row) const;
    int TxOf(int row) const;
    // The pod at rest after the test of every row.
    void EndTest();
};

} // namespace KymoRecurra
