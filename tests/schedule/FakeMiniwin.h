// A status panel that records every call made to it, in order, as short texts such as
// "SetProgress(42)" or "UpdateStatus(3600,0,300,1,0)". Tests set what it answers. A panel
// notes its own deletion in `deleted` when a test gives it a flag to set, and its calls in a
// log of the test's as well (`alsoLog`).
#pragma once

#include "base/String.h"
#include "ui/SchedMiniwinBase.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace KymoRecurra {

class FakeMiniwin final : public SchedMiniwinBase {
public:
    // No window is ever made: the dialog's template is never looked for.
    explicit FakeMiniwin(bool* deleted = nullptr) : SchedMiniwinBase(nullptr, nullptr, 0, nullptr), mDeleted(deleted)
    {
        if (mDeleted != nullptr)
            *mDeleted = false;
    }
    ~FakeMiniwin() override
    {
        if (mDeleted != nullptr)
            *mDeleted = true;
    }

    std::vector<std::string> calls;
    // A log shared with others that outlives the panel, when a test wants one.
    std::vector<std::string>* alsoLog = nullptr;
    bool startShown = true; // what IsStartShown answers
    bool createAnswer = true;
    bool windowExists = false;
    bool visible = false;
    int lastProgress = 0;
    std::u16string scheduleText;

    bool Create() override
    {
        Note("Create");
        windowExists = createAnswer;
        return createAnswer;
    }
    void Show(int showCommand) override
    {
        Note("Show(" + std::to_string(showCommand) + ")");
        visible = showCommand != 0;
    }
    void Destroy(int = 0) override
    {
        Note("Destroy");
        windowExists = false;
        visible = false;
    }

    bool IsStartShown(bool* shown) override
    {
        *shown = startShown;
        return Note("IsStartShown");
    }
    bool ShowStartState() override
    {
        startShown = true;
        return Note("ShowStartState");
    }
    bool ShowStopState() override
    {
        startShown = false;
        return Note("ShowStopState");
    }
    bool ResetDisplay() override { return Note("ResetDisplay"); }
    bool UpdateStatus(double secondsToNext, double elapsed, double duration, bool windowOn, bool beforeWindow) override
    {
        std::ostringstream text;
        text << "UpdateStatus(" << secondsToNext << ',' << elapsed << ',' << duration << ',' << windowOn << ','
             << beforeWindow << ')';
        Note(text.str());
        return secondsToNext >= 0;
    }
    bool SetScheduleText(IVYRString* text) override
    {
        VYR::String copy;
        copy.CopyFrom(text);
        scheduleText = copy.View();
        return Note("SetScheduleText");
    }
    bool SetProgress(int percent) override
    {
        lastProgress = percent;
        return Note("SetProgress(" + std::to_string(percent) + ")");
    }
    bool ShowActiveTransmitters(int count, const int* numbers) override
    {
        std::string text = "ShowActiveTransmitters(";
        for (int i = 0; i < count; ++i)
            text += (i > 0 ? "," : "") + std::to_string(numbers[i]);
        return Note(text + ")");
    }
    bool RefreshBatteryButton(int transmitter) override
    {
        return Note("RefreshBatteryButton(" + std::to_string(transmitter) + ")");
    }
    bool Repaint() override { return Note("Repaint"); }
    bool StartTimer(int periodMs) override
    {
        timerRunning = true;
        return Note("StartTimer(" + std::to_string(periodMs) + ")");
    }
    bool StopTimer() override
    {
        timerRunning = false;
        return Note("StopTimer");
    }
    bool UpdateCaption(IUnknown*) override { return Note("UpdateCaption"); }

    bool timerRunning = false;

    std::size_t Count(const std::string& call) const
    {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
    bool Called(const std::string& call) const { return Count(call) > 0; }

private:
    // Always true: what the panel answers once it has noted the call.
    bool Note(const std::string& call)
    {
        calls.push_back(call);
        if (alsoLog != nullptr)
            alsoLog->push_back(call);
        return true;
    }

    bool* mDeleted;
};

} // namespace KymoRecurra
