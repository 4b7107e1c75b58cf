// Where sampled data enters a data file, from the recording unit or from a module's data
// source. A record from a data source is made in this order: SetupChannel for each channel,
// CheckSampling, PrepareInput, StartRecord, then AddTicks as often as the data comes, then
// StopInput and FinishRecord.
#pragma once

#include "host/api/IKymoDataSource.h"
#include "host/api/IVYRString.h"
#include "host/api/KymoRational.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

inline constexpr IID IID_IKymoDataInput = {
    0xA80E7B77, 0x5370, 0x48D9, {0x97, 0x1E, 0x0A, 0xBB, 0xDC, 0x1D, 0x12, 0x23}};

// When a record starts: seconds since 1 January 1970 UTC (NaN: now), then a reserved 0.
struct KymoRecordStart {
    DOUBLE utcSeconds;
    LONGLONG reserved;
};

static_assert(sizeof(KymoRecordStart) == 16);

// The format of float samples in volts, as SetupChannel is given it.
inline constexpr DWORD kSampleFormatFloat = 0x80020003;

struct IKymoDataInput : IUnknown {
    // Whether sampling can start now; when it cannot, the message says why (null otherwise).
    virtual HRESULT STDMETHODCALLTYPE CheckSampling(IVYRString** message, VARIANT_BOOL* canSample) = 0; // 3
    // Readies the input for a record of the channels set up; E_FAIL when none is.
    virtual HRESULT STDMETHODCALLTYPE PrepareInput(LONG reserved) = 0; // 4
    // Starts a record that takes its samples from `source` (for channels set up without one of
    // their own), one tick every `tickSeconds`; the start parameter is the source's own value.
    virtual HRESULT STDMETHODCALLTYPE StartRecord(LONG reserved1, IKymoDataSource* source, DOUBLE tickSeconds,
                                                  KymoRecordStart start, LONG reserved2, LONG startParameter,
                                                  SHORT flag) = 0; // 5
    // Takes `ticks` more ticks of every channel that is on from the source; `recordTicks` is
    // the length the whole record will have.
    virtual HRESULT STDMETHODCALLTYPE AddTicks(LONG ticks, LONG recordTicks) = 0; // 6
    // Takes no more data; `ticks` gets the record's length.
    virtual HRESULT STDMETHODCALLTYPE StopInput(LONG reserved, LONG* ticks) = 0; // 7
    // Ends the record: `complete` false marks it as cut short. The data file's online sinks are
    // told that sampling stopped.
    virtual HRESULT STDMETHODCALLTYPE FinishRecord(VARIANT_BOOL complete) = 0; // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                         // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                        // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                        // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                        // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                        // 13
    // Sets up the channel in the low half of `channelAndState` (on when its high half is 1 and
    // `on` is true) for the next record: its unit object, the seconds between two of its samples
    // and between two ticks of the record, its sample format and its data source.
    virtual HRESULT STDMETHODCALLTYPE SetupChannel(LONGLONG channelAndState, VARIANT_BOOL on, IUnknown* unit,
                                                   KymoRational samplePeriod, KymoRational tickPeriod, DWORD format,
                                                   IKymoDataSource* source) = 0; // 14

protected:
    ~IKymoDataInput() = default;
};
