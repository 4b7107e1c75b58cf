/*
 * Takes one battery test through the checked rows, driven by the pane's timer. RunOrStop wakes the
 * first row's transmitter and starts the timer; Tick reads the current row, blinks its glyph and
 * moves on when that row has finished; EndTest stops the buttons and rests the pod after the last.
 * mTestTimer tells that this form runs, while the engine's mBatteryTestRunning is set for a single
 * button's test as well.
 */
#include "hardware/BatteryTestRows.h"

#include "hardware/BatteryButton.h"
#include "hardware/BatteryTestSteps.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"

namespace KymoRecurra {

BatteryTestRows::BatteryTestRows(KymoSchedGlobal* engine, owl::TWindow* pane) : mEngine(engine), mPane(pane) {}

int BatteryTestRows::NextRow(int row) const
{
    // With rows 1 and 4 checked, -1 gives 1, 1 gives 4, and 4 gives 8, which is kRows and ends the
    // test.
    for (int next = row + 1; next < kRows; ++next)
        if (mRowInTest[static_cast<std::size_t>(next)] && mButtons[static_cast<std::size_t>(next)] != nullptr)
            return next;
    return kRows;
}

int BatteryTestRows::TxOf(int row) const
{
    return mButtons[static_cast<std::size_t>(row)]->mTx;
}

void BatteryTestRows::ShowRunButton()
{
    if (mRunButton != nullptr)
        ::ShowWindow(mRunButton, SW_SHOW);
    if (mStopButton != nullptr)
        ::ShowWindow(mStopButton, SW_HIDE);
}

void BatteryTestRows::ShowStopButton()
{
    if (mRunButton != nullptr)
        ::ShowWindow(mRunButton, SW_HIDE);
    if (mStopButton != nullptr)
        ::ShowWindow(mStopButton, SW_SHOW);
}

void BatteryTestRows::StopAllRows()
{
    if (mTestTimer != 0) {
        mPane->KillTimer(mTestTimer);
        mTestTimer = 0;
    }
    if (mEngine->mProxy != nullptr)
        mEngine->mProxy->RestoreLastBatteryStates();
    for (int row = 0; row < kRows; ++row)
        if (mRowInTest[static_cast<std::size_t>(row)] && mButtons[static_cast<std::size_t>(row)] != nullptr)
            mButtons[static_cast<std::size_t>(row)]->StopTest();
}

void BatteryTestRows::EndTest()
{
    StopAllRows();
    BatteryTest::Rest(*mEngine, mTestDocument);
    mTestRow = 0;
    mTestCounter = 0.0;
    ShowRunButton();
}

void BatteryTestRows::RunOrStop()
{
    if (mTestDocument == nullptr)
        return;
    // A lock held for another data file does not refuse this form: it waits for the lock.
    const BatteryTest::Refusal refusal = BatteryTest::WhyNotStart(*mEngine, mTestDocument, false);
    if (refusal != BatteryTest::Refusal::kMayStart) {
        BatteryTest::ShowRefusal(mPane->GetHandle(), refusal, BatteryTest::kRecurraCaption);
        return;
    }
    // The flag is the engine's, so a single button's test is stopped here too.
    if (mEngine->mBatteryTestRunning) {
        EndTest();
        return;
    }
    // The Run button is offered only with a checked row; without one there is nothing to test.
    const int first = NextRow(-1);
    if (first == kRows)
        return;
    BatteryTest::TakeLockWhenFree(mTestDocument);
    ShowStopButton();
    mTestRow = first;
    BatteryTest::Wake(*mEngine, mTestDocument, TxOf(first));
    mTestCounter = 0.0;
    mTestTimer = mPane->SetTimer(BatteryTest::kTimerId, BatteryTest::kTickMs);
}

void BatteryTestRows::Tick()
{
    // A WM_TIMER already queued when the timer was killed can still arrive; the zero mTestTimer
    // turns it away.
    if (mTestDocument == nullptr || mTestTimer == 0 || mTestRow < 0 || mTestRow >= kRows ||
        mButtons[static_cast<std::size_t>(mTestRow)] == nullptr)
        return;
    if (mEngine->mRunning) {
        // A schedule has started and drives the pod now: the test gives way, pod and lock untouched.
        StopAllRows();
        mTestRow = 0;
        mTestCounter = 0.0;
        mEngine->mBatteryTestRunning = false;
        ShowRunButton();
        return;
    }
    BatteryButton& button = *mButtons[static_cast<std::size_t>(mTestRow)];
    const int tx = button.mTx;
    if (!BatteryTest::Read(*mEngine, mTestDocument, tx, mTestCounter)) {
        EndTest();
        return;
    }
    // The counter runs 0.5, 1.0, 1.5: the current state is drawn over this glyph at the halves,
    // and the last known one stays at the whole numbers.
    button.ShowLastStateGlyph();
    if (BatteryTest::BlinkShowsCurrent(mTestCounter))
        button.ShowStateGlyph();
    if (!BatteryTest::Finished(*mEngine, tx, mTestCounter))
        return;
    button.ShowStateGlyph();
    button.RecordCheck();
    // The next transmitter gets its full waiting time, so the counter starts again.
    mTestCounter = 0.0;
    mTestRow = NextRow(mTestRow);
    if (mTestRow == kRows) {
        EndTest();
        return;
    }
    // REMOTE is still high from Wake, so selecting is enough.
    BatteryTest::Select(*mEngine, mTestDocument, TxOf(mTestRow));
}

void BatteryTestRows::OnBatteryButtonClicked()
{
    // With the flag set, the click has started a single test, which needs the pod and the lock, so
    // nothing is stopped here.
    if (mEngine->mBatteryTestRunning) {
        ShowStopButton();
        return;
    }
    StopAllRows();
    ShowRunButton();
    mEngine->ReleasePodLock(mTestDocument);
}

void BatteryTestRows::StopAndRest()
{
    StopAllRows();
    if (mTestDocument != nullptr)
        BatteryTest::Rest(*mEngine, mTestDocument);
    mTestRow = 0;
    mTestCounter = 0.0;
    // Rest clears this flag too, but it is called only with a data file.
    mEngine->mBatteryTestRunning = false;
    if (mEngine->mProxy != nullptr)
        mEngine->mProxy->RestoreLastBatteryStates();
}

} // namespace KymoRecurra
