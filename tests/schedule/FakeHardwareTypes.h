// Hardware types that a test puts in an engine's place of the plain one: one that builds
// recording panels (FakeMiniwin) and whose hardware check a test decides, and a pod with
// twelve transmitters whose answers a test sets.
#pragma once

#include "FakeComBasics.h"
#include "hardware/BatteryState.h"
#include "hardware/HwTypeProxyBase.h"
#include "schedule/FakeMiniwin.h"

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace ScheduleFakes {

class PanelProxy final : public KymoRecurra::HwTypeProxyBase {
public:
    using HwTypeProxyBase::HwTypeProxyBase;

    // One flag per panel built, set when that panel is deleted, and the calls of all of them;
    // both outlive the proxy.
    std::shared_ptr<std::list<bool>> panelDeleted = std::make_shared<std::list<bool>>();
    std::shared_ptr<std::vector<std::string>> panelCalls = std::make_shared<std::vector<std::string>>();
    int panelsBuilt = 0;
    HRESULT checkAnswer = S_OK;
    std::vector<IKymoDocument*> checked; // the documents CheckHardware was given
    bool checkSawFlagCleared = false;
    bool* destroyed = nullptr;

    ~PanelProxy() override
    {
        // While the flags that the panel sets still exist.
        CloseMiniwin(0);
        if (destroyed != nullptr)
            *destroyed = true;
    }

    // The panel built last while it lives.
    KymoRecurra::FakeMiniwin* Panel() const
    {
        return panelDeleted->empty() || panelDeleted->back() ? nullptr : mLastPanel;
    }

    HRESULT STDMETHODCALLTYPE CheckHardware(LONG, IKymoDocument* document) override
    {
        checked.push_back(document);
        checkSawFlagCleared = !mHardwareChecked;
        mHardwareChecked = true;
        return checkAnswer;
    }

protected:
    KymoRecurra::SchedMiniwinBase* NewMiniwin(HWND, ULONGLONG) override
    {
        ++panelsBuilt;
        panelDeleted->push_back(false);
        mLastPanel = new KymoRecurra::FakeMiniwin(&panelDeleted->back());
        mLastPanel->alsoLog = panelCalls.get();
        return mLastPanel;
    }

private:
    KymoRecurra::FakeMiniwin* mLastPanel = nullptr;
};

// Each transmitter has a battery reading (kept from earlier tests) and answers `answersAfter`
// seconds after it was selected for its turn. Indices outside the pod's tables are noted in
// `badIndices`.
class FakePod final : public KymoRecurra::HwTypeProxyBase {
public:
    using HwTypeProxyBase::HwTypeProxyBase;

    std::array<int, 12> battery{kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood,
                                kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood, kBatteryGood};
    std::array<double, 12> answersAfter{};
    bool failStatusReads = false;
    std::vector<double> txOnAt; // UTC seconds
    std::vector<int> badIndices;

    bool GetHardwareCount(IKymoDocument*, int* count) override
    {
        *count = 1;
        return true;
    }
    bool GetLeadTime(double* seconds) override
    {
        *seconds = 2.0;
        return true;
    }
    bool GetBatteryState(int tx, int* state) override
    {
        *state = Checked(tx) ? battery[static_cast<std::size_t>(tx)] : kBatteryInvalid;
        return true;
    }
    bool IsHardwareReady(IKymoDocument*, bool* ready) override
    {
        *ready = mCurrent >= 0 && NowSeconds() - mSelectedAt >= answersAfter[static_cast<std::size_t>(mCurrent)];
        return true;
    }
    bool IsTxResponding(bool* responding) override
    {
        *responding = false;
        return true;
    }
    bool SelectTx(IKymoDocument*, int tx) override
    {
        if (!Checked(tx))
            return true;
        if (tx != mCurrent)
            mSelectedAt = NowSeconds();
        mCurrent = tx;
        return true;
    }
    bool SetTxOn(IKymoDocument*) override
    {
        txOnAt.push_back(NowSeconds());
        return true;
    }
    bool ReadTxStatus(IKymoDocument*, int tx) override
    {
        Checked(tx);
        return !failStatusReads;
    }
    bool SetCheckTime(int tx, bool, const VYR::LocalTime*) override
    {
        Checked(tx);
        return true;
    }

private:
    bool Checked(int tx)
    {
        if (tx >= 0 && tx < 12)
            return true;
        badIndices.push_back(tx);
        return false;
    }

    int mCurrent = -1;
    double mSelectedAt = 0.0;
};

} // namespace ScheduleFakes
