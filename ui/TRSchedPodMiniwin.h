// The receiver pod's status panel: the standard panel with a transmitter strip below its status
// lines. The strip holds twelve transmitter numbers, each over a battery button, of which only
// those of the schedule's data files show, centred between the strip's two end markers. The
// status lines name the transmitter that records, the one that starts next and the one after
// it. A start also wants a pod behind every selected data file; Settings ends battery tests.
// It is built from dialog template 165.
#pragma once

#include "hardware/BatteryButton.h"
#include "platform/owl/Static.h"
#include "ui/KeptControl.h"
#include "ui/KymoSchedMiniwin.h"

#include <array>

namespace KymoRecurra {

class TRSchedPodMiniwin : public KymoSchedMiniwin {
public:
    static constexpr UINT kTemplateId = 165;
    static constexpr int kTxCount = 12;

    // Control ids beyond the standard panel's.
    static constexpr int kNextLabel = 1137;
    static constexpr int kStrip = 1159;
    static constexpr int kFirstNumber = 1176; // "1" to "12", one id each
    static constexpr int kLeftEnd = 1118;
    static constexpr int kRightEnd = 1119;
    // The battery buttons of transmitters 1 to 12.
    static constexpr std::array<int, kTxCount> kBatteryButtons = {1079, 1080, 1081, 1082, 1083, 1084,
                                                                  1085, 1086, 1087, 1088, 1090, 1091};

    TRSchedPodMiniwin(HWND parent, KymoSchedGlobal* engine, ULONGLONG windowId, UINT resourceId = kTemplateId,
                      owl::TModule* module = nullptr);

    bool ResetDisplay() override;
    bool UpdateStatus(double secondsToNext, double elapsed, double duration, bool windowOn, bool beforeWindow) override;
    // Shows and centres the listed 0-based transmitters; an index outside 0 to 11 shows nothing.
    bool ShowActiveTransmitters(int count, const int* transmitters) override;
    bool RefreshBatteryButton(int transmitter) override;

    // Battery tests end and the pod goes to rest before the settings dialog opens.
    void CmSettings();

    BatteryButton* BatteryButtonOf(int tx) const noexcept
    {
        return tx >= 0 && tx < kTxCount ? mBatteryButtons[static_cast<std::size_t>(tx)] : nullptr;
    }

    // Whether transmitter `tx` (0-based) shows in the strip.
    bool IsTxShown(int tx) const noexcept { return tx >= 0 && tx < kTxCount && mTxActive[tx]; }

    bool Find(owl::TEventInfo& info) override;

protected:
    void SetupWindow() override;
    // A pod behind the data file; with more than one, the user is told once in the click which
    // one the schedule uses.
    bool HardwareAllowsStart(IKymoDocument* document, int fileIndex) override;
    // The battery states read before the run come back, and the buttons show them.
    void ScheduleStoppedByUser() override;
    const char* HelpTopic() const override;

private:
    using TThisClass = TRSchedPodMiniwin;
    static const owl::TResponseTableEntry<TRSchedPodMiniwin> sResponseTable[];

    // The strip's line in client coordinates: the end markers' left edges and their top.
    struct StripLine {
        int left = 0;
        int right = 0;
        int top = 0;
    };
    StripLine StripLineNow() const;
    // Moves a control of the panel so that its left edge is at x (and its top at y, when given).
    void MoveControl(HWND control, int x, int y = -1) const;

    // Children of the dialog, which deletes them.
    std::array<owl::TStatic*, kTxCount> mNumbers{};
    std::array<BatteryButton*, kTxCount> mBatteryButtons{};
    std::array<bool, kTxCount> mTxActive{};
    KeptControl mKeptNextLabel;
    bool mPodsToldThisClick = false;
    VYR::String mThisLineShown; // the status lines as last set
    VYR::String mNextLineShown;
};

} // namespace KymoRecurra
