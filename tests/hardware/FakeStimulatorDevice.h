// A recording unit's device with a stimulator output: two parameters that it logs every write
// of, and the state and condition it answers for the readiness. A test may take either
// interface away or have every call of one raise.
#pragma once

#include "schedule/FakeComBasics.h"

#include "base/XVYR.h"
#include "host/api/IStimulatorOutput.h"
#include "host/api/IStimulatorState.h"

#include <utility>
#include <vector>

namespace HardwareFakes {

// Stands in for the device behind COM: a caller gets either interface from QueryInterface, and its
// calls then work on plain public fields that a test sets beforehand and reads afterwards. The
// four parameter methods go through Read and Write, which count the call, then raise if told to,
// then answer with the chosen HRESULT. GetState and GetCondition share the raising but not the
// counting. A test can therefore tell a call that was tried from one that took effect.
class FakeStimulatorDevice final : public IStimulatorOutput, public IStimulatorState {
public:
    double parameter1 = 0.0;
    double parameter2 = 0.0;
    LONG state = 2;
    LONG condition = 0;
    bool offersOutput = true;
    bool offersState = true;
    bool raises = false;                        // every output or state call raises the module's exception
    HRESULT readAnswer = S_OK;                  // of every parameter read
    HRESULT writeAnswer = S_OK;                 // of every parameter write
    std::vector<std::pair<int, double>> writes; // parameter number and value, in order
    int outputCalls = 0;                        // reads and writes
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // The IStimulatorOutput side serves as the object's identity, since two interface bases
        // give two different addresses for one object. The offer flags are read at each query, so
        // changing one affects later queries but not pointers already given out.
        return ScheduleFakes::AnswerFaces(iid, object, static_cast<IStimulatorOutput*>(this),
                                          {{IID_IStimulatorOutput, static_cast<IStimulatorOutput*>(this), offersOutput},
                                           {IID_IStimulatorState, static_cast<IStimulatorState*>(this), offersState}});
    }
    SCHEDULE_FAKE_COUNTING

    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    // The reserved methods neither count nor raise, so outputCalls covers the parameter methods
    // alone.
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved18() override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetParameter1(DOUBLE* value) override { return Read(parameter1, value); }
    HRESULT STDMETHODCALLTYPE GetParameter2(DOUBLE* value) override { return Read(parameter2, value); }
    HRESULT STDMETHODCALLTYPE SetParameter1(DOUBLE value) override { return Write(1, parameter1, value); }
    HRESULT STDMETHODCALLTYPE SetParameter2(DOUBLE value) override { return Write(2, parameter2, value); }

    HRESULT STDMETHODCALLTYPE GetState(LONG* out) override
    {
        Raise();
        *out = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCondition(LONG* out) override
    {
        Raise();
        *out = condition;
        return S_OK;
    }

private:
    void Raise() const
    {
        if (raises)
            throw XVYR(E_FAIL);
    }
    // The count comes before the raise, so a raising read is still counted. With an answer other
    // than S_OK, the caller's value stays as it was.
    HRESULT Read(double held, DOUBLE* value)
    {
        ++outputCalls;
        Raise();
        if (readAnswer == S_OK)
            *value = held;
        return readAnswer;
    }
    // A refused write is logged but not held: with writeAnswer E_FAIL, SetParameter1(2.5) adds {1,
    // 2.5} to writes and leaves parameter1 at 0.0. A raising write is counted but not logged.
    HRESULT Write(int which, double& held, DOUBLE value)
    {
        ++outputCalls;
        Raise();
        writes.emplace_back(which, value);
        if (writeAnswer == S_OK)
            held = value;
        return writeAnswer;
    }
};

} // namespace HardwareFakes
