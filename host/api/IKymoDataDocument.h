// The recorded data of a data file: its records (blocks), channels and places.
#pragma once

#include "host/api/IEnumFloatEx.h"
#include "host/api/IKymoChannelReader.h"
#include "host/api/IVYRString.h"
#include "host/api/KymoDataPosition.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDataDocument = {
    0xAF26AD7F, 0x7462, 0x42F9, {0xBD, 0xC5, 0xE7, 0x59, 0xD1, 0xAA, 0x4E, 0x94}};

// The kind of value of a channel's samples that GetChannelSampleInterval is asked for.
inline constexpr LONG kChannelKindSamples = 0x40000000;
// The record that the next sampling adds, for a question about the current settings.
inline constexpr LONG kRecordNext = 0x7FFFFFFE;
// GetChannelTitle's kind and record for the title that a channel has now, in any record.
inline constexpr LONG kChannelTitleNow = static_cast<LONG>(0xC0000000);

struct IKymoDataDocument : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    // The index of the block being recorded; between blocks, that of the last one recorded.
    virtual LONG STDMETHODCALLTYPE GetCurrentBlock() = 0; // 4
    virtual LONG STDMETHODCALLTYPE GetChannelCount() = 0; // 5
    // The channel's title (the caller's reference); E_INVALIDARG for a channel that the data
    // file does not have.
    virtual HRESULT STDMETHODCALLTYPE GetChannelTitle(LONG kind, LONG channel, LONG record,
                                                      IVYRString** title) = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                         // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                         // 8
    // The offset at which the recorded block ends.
    virtual HRESULT STDMETHODCALLTYPE GetBlockEnd(LONG reserved, LONG block, LONG* offset) = 0; // 9
    // The end of a record: for the record that `position` names (the last one when it names
    // none the file has), its length in ticks and its index. E_INVALIDARG without records.
    virtual HRESULT STDMETHODCALLTYPE GetRecordEnd(LONG reserved, KymoDataPosition* position) = 0; // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                         // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                         // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                                         // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                                         // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                                         // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                                         // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                         // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                                         // 18
    // Seconds between two ticks of the record (those of its fastest channel).
    virtual HRESULT STDMETHODCALLTYPE GetTickInterval(LONG reserved, LONG record, DOUBLE* seconds) = 0; // 19
    // Seconds between two samples of the channel in the record; E_INVALIDARG for a channel or
    // record that the data file does not have.
    virtual HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG kind, LONG record, LONG channel,
                                                               DOUBLE* seconds) = 0; // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                              // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                              // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                              // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                              // 24
    virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;                              // 25
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;                              // 26
    virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;                              // 27
    virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;                              // 28
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;                              // 29
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;                              // 30
    virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;                              // 31
    // The channel's samples from the position up to `endOffset` (2147483647: the record's end);
    // a record still being sampled goes on growing in them.
    virtual HRESULT STDMETHODCALLTYPE GetChannelData(LONG kind, LONG channel, KymoDataPosition position, LONG endOffset,
                                                     LONG reserved, IEnumFloatEx** samples) = 0; // 32
    virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;                              // 33
    virtual HRESULT STDMETHODCALLTYPE Reserved34() = 0;                              // 34
    virtual HRESULT STDMETHODCALLTYPE Reserved35() = 0;                              // 35
    virtual HRESULT STDMETHODCALLTYPE Reserved36() = 0;                              // 36
    virtual HRESULT STDMETHODCALLTYPE Reserved37() = 0;                              // 37
    virtual HRESULT STDMETHODCALLTYPE Reserved38() = 0;                              // 38
    virtual HRESULT STDMETHODCALLTYPE Reserved39() = 0;                              // 39
    virtual HRESULT STDMETHODCALLTYPE Reserved40() = 0;                              // 40
    virtual HRESULT STDMETHODCALLTYPE Reserved41() = 0;                              // 41
    virtual HRESULT STDMETHODCALLTYPE Reserved42() = 0;                              // 42
    virtual HRESULT STDMETHODCALLTYPE Reserved43() = 0;                              // 43
    // Ticks from the start of the file's first record to the position, counting every record
    // before it whole.
    virtual HRESULT STDMETHODCALLTYPE GetRunningTick(KymoDataPosition position, LONGLONG* tick) = 0; // 44
    // The position brought into the record it falls in when its offset runs past its own
    // record's end (or before its start); `found` gets the record and the offset within it.
    virtual HRESULT STDMETHODCALLTYPE FindPosition(KymoDataPosition position, KymoDataPosition* found) = 0; // 45
    virtual HRESULT STDMETHODCALLTYPE GetChannelReader(LONG kind, LONG record, LONG channel,
                                                       IKymoChannelReader** reader) = 0; // 46
    virtual HRESULT STDMETHODCALLTYPE Reserved47() = 0;                              // 47
    virtual HRESULT STDMETHODCALLTYPE Reserved48() = 0;                              // 48
    virtual HRESULT STDMETHODCALLTYPE Reserved49() = 0;                              // 49
    virtual HRESULT STDMETHODCALLTYPE Reserved50() = 0;                              // 50
    virtual HRESULT STDMETHODCALLTYPE Reserved51() = 0;                              // 51
    virtual HRESULT STDMETHODCALLTYPE Reserved52() = 0;                              // 52
    virtual HRESULT STDMETHODCALLTYPE Reserved53() = 0;                              // 53
    virtual HRESULT STDMETHODCALLTYPE Reserved54() = 0;                              // 54
    virtual HRESULT STDMETHODCALLTYPE Reserved55() = 0;                              // 55
    virtual HRESULT STDMETHODCALLTYPE Reserved56() = 0;                              // 56
    virtual HRESULT STDMETHODCALLTYPE Reserved57() = 0;                              // 57
    virtual HRESULT STDMETHODCALLTYPE Reserved58() = 0;                              // 58
    virtual HRESULT STDMETHODCALLTYPE Reserved59() = 0;                              // 59
    // Brings the place into the data file's bounds (in place) and answers the position value
    // that comments are added at.
    virtual LONGLONG STDMETHODCALLTYPE ConvertPosition(KymoDataPosition* position) = 0; // 60
    virtual HRESULT STDMETHODCALLTYPE Reserved61() = 0;                                 // 61
    virtual HRESULT STDMETHODCALLTYPE Reserved62() = 0;                                 // 62
    virtual HRESULT STDMETHODCALLTYPE Reserved63() = 0;                                 // 63
    virtual HRESULT STDMETHODCALLTYPE Reserved64() = 0;                                 // 64
    virtual HRESULT STDMETHODCALLTYPE Reserved65() = 0;                                 // 65
    virtual HRESULT STDMETHODCALLTYPE Reserved66() = 0;                                 // 66
    virtual HRESULT STDMETHODCALLTYPE Reserved67() = 0;                                 // 67
    virtual HRESULT STDMETHODCALLTYPE Reserved68() = 0;                                 // 68
    virtual HRESULT STDMETHODCALLTYPE Reserved69() = 0;                                 // 69
    virtual HRESULT STDMETHODCALLTYPE Reserved70() = 0;                                 // 70
    virtual HRESULT STDMETHODCALLTYPE Reserved71() = 0;                                 // 71
    virtual HRESULT STDMETHODCALLTYPE Reserved72() = 0;                                 // 72
    virtual HRESULT STDMETHODCALLTYPE Reserved73() = 0;                                 // 73
    virtual HRESULT STDMETHODCALLTYPE Reserved74() = 0;                                 // 74
    virtual HRESULT STDMETHODCALLTYPE Reserved75() = 0;                                 // 75
    virtual HRESULT STDMETHODCALLTYPE Reserved76() = 0;                                 // 76
    // Bytes that one channel of a block takes.
    virtual LONGLONG STDMETHODCALLTYPE GetBlockBytes(LONG reserved) = 0; // 77

protected:
    ~IKymoDataDocument() = default;
};
