// The pod panel's window, its transmitter strip and its status lines.
#include "ui/TRSchedPodMiniwin.h"

#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/PodStatusText.h"

#include <cmath>

namespace KymoRecurra {

namespace {

// The strip's twelve places lie between the two end markers, eleven steps apart.
constexpr int kSteps = TRSchedPodMiniwin::kTxCount - 1;

// A child's rectangle in its parent's client coordinates.
RECT ClientRectOf(HWND parent, HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

// clang-format off
const owl::TResponseTableEntry<TRSchedPodMiniwin> TRSchedPodMiniwin::sResponseTable[] = {
    EV_COMMAND(kSettingsButton, CmSettings),
    END_RESPONSE_TABLE;
// clang-format on

TRSchedPodMiniwin::TRSchedPodMiniwin(HWND parent, KymoSchedGlobal* engine, ULONGLONG windowId, UINT resourceId,
                                     owl::TModule* module)
    : KymoSchedMiniwin(parent, engine, windowId, resourceId, module)
{
    const SIZE size = BatteryButton::SizeForGlyph();
    for (int tx = 0; tx < kTxCount; ++tx) {
        const auto i = static_cast<std::size_t>(tx);
        mNumbers[i] = new owl::TStatic(this, kFirstNumber + tx);
        mBatteryButtons[i] = new BatteryButton(this, engine, kBatteryButtons[i], 0, 0, size.cx, size.cy);
        mBatteryButtons[i]->mTx = tx;
    }
}

bool TRSchedPodMiniwin::Find(owl::TEventInfo& info)
{
    return owl::FindInTable(*this, sResponseTable, info) || KymoSchedMiniwin::Find(info);
}

TRSchedPodMiniwin::StripLine TRSchedPodMiniwin::StripLineNow() const
{
    const RECT left = ClientRectOf(GetHandle(), GetDlgItem(kLeftEnd));
    const RECT right = ClientRectOf(GetHandle(), GetDlgItem(kRightEnd));
    return {left.left, right.left, left.top};
}

void TRSchedPodMiniwin::MoveControl(HWND control, int x, int y) const
{
    if (control == nullptr)
        return;
    const RECT rect = ClientRectOf(GetHandle(), control);
    if (rect.left == x && (y < 0 || rect.top == y))
        return;
    ::SetWindowPos(control, nullptr, x, y < 0 ? rect.top : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRSchedPodMiniwin::SetupWindow()
{
    KymoSchedMiniwin::SetupWindow();
    mKeptNextLabel.Attach(GetDlgItem(kNextLabel));
    mKeptNextLabel.Show(false);
    // Every button on the strip's line, in its place of the twelve; all hidden until the
    // engine names the schedule's transmitters.
    const StripLine line = StripLineNow();
    for (int tx = 0; tx < kTxCount; ++tx) {
        const auto i = static_cast<std::size_t>(tx);
        HWND button = mBatteryButtons[i]->GetHandle();
        MoveControl(button, line.left + 1 + tx * (line.right - line.left) / kSteps, line.top);
        ::ShowWindow(button, SW_HIDE);
        ::ShowWindow(mNumbers[i]->GetHandle(), SW_HIDE);
    }
    mTxActive.fill(false);
}

bool TRSchedPodMiniwin::ResetDisplay()
{
    KymoSchedMiniwin::ResetDisplay();
    mThisLineShown = VYR::String();
    mNextLineShown = VYR::String();
    mKeptNextLabel.Show(false);
    return true;
}

bool TRSchedPodMiniwin::UpdateStatus(double secondsToNext, double elapsed, double duration, bool, bool)
{
    mKeptStatusLabel.Show(true);
    mKeptNextLabel.Show(true);
    const PodStatusText::Turn turn{mEngine->CurrentTxNumber(), mEngine->NextTxNumber(), mEngine->NextButOneTxNumber()};
    const PodStatusText lines = PodStatusText::Compose(secondsToNext, elapsed, duration, turn);
    mKeptNowText.SetText(lines.thisLine.c_str(), lines.thisLine != mThisLineShown);
    mKeptNextText.SetText(lines.nextLine.c_str(), lines.nextLine != mNextLineShown);
    mThisLineShown = lines.thisLine;
    mNextLineShown = lines.nextLine;
    ShowBusyBar(lines.busyBar != SchedStatusText::BusyBar::kHidden,
                lines.busyBar == SchedStatusText::BusyBar::kAnimated);
    return lines.valid;
}

bool TRSchedPodMiniwin::ShowActiveTransmitters(int count, const int* transmitters)
{
    mTxActive.fill(false);
    for (int i = 0; transmitters != nullptr && i < count; ++i) {
        const int tx = transmitters[i];
        if (tx >= 0 && tx < kTxCount)
            mTxActive[static_cast<std::size_t>(tx)] = true;
    }
    if (GetHandle() == nullptr)
        return true;

    // Centred as a row of the shown transmitters; a transmitter that two data files record
    // takes one place.
    int shown = 0;
    for (bool active : mTxActive)
        shown += active ? 1 : 0;
    const StripLine line = StripLineNow();
    const double width = line.right - line.left;
    const double step = width / kSteps;
    const int before = (kTxCount - shown) / 2;
    const double first = line.left + (shown % 2 != 0 ? before + 0.5 : before) * step;
    int place = 0;
    for (int tx = 0; tx < kTxCount; ++tx) {
        const auto i = static_cast<std::size_t>(tx);
        HWND number = mNumbers[i]->GetHandle();
        HWND button = mBatteryButtons[i]->GetHandle();
        if (!mTxActive[i]) {
            ::ShowWindow(number, SW_HIDE);
            ::ShowWindow(button, SW_HIDE);
            continue;
        }
        const double x = first + place * step;
        MoveControl(button, static_cast<int>(std::lround(x)), line.top);
        // Two digits need less room to look centred over the button.
        const double numberShift = width / (tx < 9 ? 44.0 : 88.0);
        MoveControl(number, static_cast<int>(std::lround(x + numberShift)));
        ::ShowWindow(number, SW_SHOW);
        ::ShowWindow(button, SW_SHOW);
        ++place;
    }
    return true;
}

bool TRSchedPodMiniwin::RefreshBatteryButton(int transmitter)
{
    if (BatteryButton* button = BatteryButtonOf(transmitter); button != nullptr && button->GetHandle() != nullptr)
        button->RefreshGlyph();
    return true;
}

} // namespace KymoRecurra
