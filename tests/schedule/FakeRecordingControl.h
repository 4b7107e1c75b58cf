// The recording control of a data file, able to record and sample unless told, with its recording
// unit and, when a test gives one, its sampling setup; and the sampling dialog that a setup
// gives, with the two settings a start turns off.
// They live in a data file: reference counts are kept, nothing deletes itself.
#pragma once

#include "FakeComBasics.h"
#include "host/api/IKymoRecordingControl.h"
#include "host/api/IKymoSamplingDialogSettings.h"
#include "host/api/IKymoSamplingSetup.h"

namespace ScheduleFakes {

class FakeSamplingDialog final : public IKymoSamplingSetup, public IKymoSamplingDialogSettings {
public:
    bool hasSettings = true; // the setup gives its dialog's settings
    bool flag = false;
    LONG number = 0;
    LONG references = 0;

    SCHEDULE_FAKE_NO_INTERFACES
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetDialogSettings(IKymoSamplingDialogSettings** settings) override
    {
        *settings = hasSettings ? static_cast<IKymoSamplingDialogSettings*>(this) : nullptr;
        if (*settings != nullptr)
            AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetNumberSetting(LONG* value) override
    {
        *value = number;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFlagSetting(VARIANT_BOOL* on) override
    {
        *on = flag ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOTS_3_TO_9 SCHEDULE_FAKE_SLOT_DECADE(1) SCHEDULE_FAKE_SLOT_DECADE(2)
    SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33)
    // clang-format on
};

// `recording` and `sampling` are what it reports; `canRecord` its answer to a start.
class FakeRecordingControl final : public IKymoRecordingControl {
public:
    bool recording = false;
    bool sampling = false;
    bool canRecord = true;
    IKymoSamplingSetup* samplingSetup = nullptr; // none unless a test gives one
    FakeObject device;
    IUnknown* podDevice = nullptr; // answered as the device when a test gives one
    LONG inputCount = 1;
    LONG references = 0;

    SCHEDULE_FAKE_NO_INTERFACES
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetInputCount(LONG, LONG* count) override
    {
        *count = inputCount;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanStartRecording(LONG, VARIANT_BOOL* able) override
    {
        *able = canRecord ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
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
    HRESULT STDMETHODCALLTYPE GetDevice(LONG, LONG, IUnknown** out) override
    {
        *out = podDevice != nullptr ? podDevice : &device;
        (*out)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanStartSampling(void*, VARIANT_BOOL* able, IVYRString** message) override
    {
        *able = VARIANT_TRUE;
        *message = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSamplingSetup(IKymoSamplingSetup** out) override
    {
        *out = samplingSetup;
        if (samplingSetup != nullptr)
            samplingSetup->AddRef();
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT_DECADE(2)
    SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34)
    // clang-format on
};

} // namespace ScheduleFakes
