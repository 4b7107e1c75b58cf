// One hardware type of a schedule: the plain recording unit, the telemetry receiver pod or
// the stimulator. The engine holds exactly one and goes through it for everything that
// depends on the type. Used only inside the module, so the deleting destructor has its slot
// here: the engine replaces a type by deleting it, not by releasing it.
//
// The HRESULT operations take a leading reserved argument that callers pass as 0. The bool
// operations answer true on success and also when there was nothing to do. "document" is the
// host data file through which the hardware is reached; "tx" a 0-based transmitter.
#pragma once

#include "base/LocalTime.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/win32/WinTypes.h"

struct ISchedGlobalSettings;

inline constexpr IID IID_ISchedHwType = {0x4F8473E3, 0xF6D4, 0x4AA7, {0x83, 0x3D, 0x9D, 0x89, 0x65, 0xA0, 0xD2, 0x0B}};

struct ISchedHwType : IUnknown {
    // E_FAIL, out 0, when no panel is linked or it was closed; the panel may be used only
    // after S_OK.
    virtual HRESULT STDMETHODCALLTYPE IsMiniwinOpen(LONG reserved, VARIANT_BOOL* open) = 0; // 3
    // A new string with the type's display name, one reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetName(LONG reserved, IVYRString** name) = 0; // 4
    // The type's settings sub-pane in the parent's client rectangle.
    virtual HRESULT STDMETHODCALLTYPE CreateSubpane(LONG reserved, HWND parent, int left, int top, int right,
                                                    int bottom, ISchedGlobalSettings* settings) = 0; // 5
    // The type's status panel, shown.
    virtual HRESULT STDMETHODCALLTYPE CreateMiniwin(LONG reserved, HWND owner) = 0;      // 6
    virtual HRESULT STDMETHODCALLTYPE ShowMiniwin(LONG reserved, VARIANT_BOOL show) = 0; // 7
    virtual HRESULT STDMETHODCALLTYPE CloseMiniwin(LONG reserved) = 0;                   // 8
    virtual HRESULT STDMETHODCALLTYPE Start() = 0;                                       // 9
    virtual HRESULT STDMETHODCALLTYPE Next() = 0;                                        // 10
    virtual HRESULT STDMETHODCALLTYPE Stop(LONG reserved, IKymoDocument* document) = 0;  // 11
    // Detects the type's hardware behind the document; E_FAIL when it is not there.
    virtual HRESULT STDMETHODCALLTYPE CheckHardware(LONG reserved, IKymoDocument* document) = 0; // 12
    virtual HRESULT STDMETHODCALLTYPE OnSamplingStarted() = 0;                                   // 13
    virtual HRESULT STDMETHODCALLTYPE OnSamplingStopped() = 0;                                   // 14

    virtual ~ISchedHwType() = default; // 15

    virtual bool GetHardwareCount(IKymoDocument* document, int* count) = 0; // 16
    // The margin before a transmitter's turn, seconds.
    virtual bool GetLeadTime(double* seconds) = 0;                                    // 17
    virtual bool GetBatteryState(int tx, int* state) = 0;                             // 18
    virtual bool GetLastBatteryState(int tx, int* state) = 0;                         // 19
    virtual bool GetLastCheckTime(int tx, VYR::LocalTime* time) = 0;                  // 20
    virtual bool GetParameter(IKymoDocument* document, int which, double* value) = 0; // 21
    virtual bool IsHardwareReady(IKymoDocument* document, bool* ready) = 0;           // 22
    virtual bool IsTxResponding(bool* responding) = 0;                                // 23
    virtual bool DeselectTx(IKymoDocument* document) = 0;                             // 24
    virtual bool SetRemoteLow(IKymoDocument* document) = 0;                           // 25
    virtual bool SetRemoteHigh(IKymoDocument* document) = 0;                          // 26
    virtual bool SetParameter(IKymoDocument* document, int which, double value) = 0;  // 27
    virtual bool SetTxOff(IKymoDocument* document) = 0;                               // 28
    virtual bool SetTxOn(IKymoDocument* document) = 0;                                // 29
    virtual bool SetResponding(bool responding) = 0;                                  // 30
    virtual bool FilterResponding(IKymoDocument* document) = 0;                       // 31
    virtual bool SelectTx(IKymoDocument* document, int tx) = 0;                       // 32
    virtual bool ReadTxStatus(IKymoDocument* document, int tx) = 0;                   // 33
    virtual bool SetCheckTime(int tx, bool valid, const VYR::LocalTime* time) = 0;    // 34
    virtual bool RestoreLastBatteryStates() = 0;                                      // 35
};
