// What the schedule tests' fakes of host interfaces share: placeholder slots, plain reference
// counting, and a recording control whose answers a test sets.
#pragma once

#include "host/api/IKymoRecordingControl.h"

// clang-format off
#define SCHEDULE_FAKE_SLOT(n) HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }
// Release only counts down and does not delete, so a fake may live on the stack or inside another
// fake. The class using this macro must declare `references`. It starts at 0, so a caller that
// balances its references brings it back to 0.
#define SCHEDULE_FAKE_COUNTING                                                                                         \
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }                            \
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
// clang-format on

namespace ScheduleFakes {

// Always able to record and sample; `recording` and `sampling` are what it reports.
class FakeRecordingControl final : public IKymoRecordingControl {
public:
    bool recording = false;
    bool sampling = false;
    IKymoSamplingSetup* samplingSetup = nullptr; // none unless a test gives one
    LONG references = 0;

    // Every interface is refused, IUnknown included, so code under test has to work with the typed
    // pointer it was handed.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetInputCount(LONG, LONG* count) override
    {
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanStartRecording(LONG, VARIANT_BOOL* able) override
    {
        *able = VARIANT_TRUE;
        return S_OK;
    }
    // This answer and that of IsSampling come from separate flags, so a test can set up sampling
    // without recording. Nothing in this class changes them; a test or the owning document does.
    HRESULT STDMETHODCALLTYPE IsRecording(LONG, VARIANT_BOOL* out) override
    {
        *out = recording ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSampling(void*, VARIANT_BOOL* out) override
    {
        *out = sampling ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDevice(LONG, LONG, IUnknown** device) override
    {
        *device = nullptr;
        return S_OK;
    }
    // The null message goes with a positive answer: there is no reason to report and no string for
    // the caller to release.
    HRESULT STDMETHODCALLTYPE CanStartSampling(void*, VARIANT_BOOL* able, IVYRString** message) override
    {
        *able = VARIANT_TRUE;
        *message = nullptr;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(17)
    SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24)
    SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(27) SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29)
    SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34)
    // clang-format on
    HRESULT STDMETHODCALLTYPE GetSamplingSetup(IKymoSamplingSetup** out) override
    {
        *out = samplingSetup;
        // The caller receives a reference of its own, as COM expects of an out pointer. Without a
        // setup the call still succeeds, so callers must test the pointer and not just the result.
        if (samplingSetup != nullptr)
            samplingSetup->AddRef();
        return S_OK;
    }
};

} // namespace ScheduleFakes
