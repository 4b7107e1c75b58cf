// The host object that the host passes to a module's DllRegisterClassObjects.
#pragma once

#include "platform/com/Unknown.h"

// Gives a module one question to put to the host while it registers its class objects, namely
// CanRegisterClassObjects. The rest of the table is declared only as far as is needed to put that
// method at its index.
inline constexpr IID IID_IKymoModuleHost = {
    0x9FD4A50A, 0x06BF, 0x437B, {0x90, 0x3A, 0xCE, 0x0D, 0xE2, 0x76, 0xB6, 0x90}};

// Indices 0 to 2 come from IUnknown, and the 36 Reserved methods take 3 to 38, which leaves 39 for
// the one named method. With 4-byte pointers its entry lies at byte 39 * 4 = 156 of the table,
// with 8-byte pointers at 39 * 8 = 312.
struct IKymoModuleHost : IUnknown {
    // Keep this run unbroken and in order. If one line were removed, CanRegisterClassObjects would
    // be called through index 38, and the compiler would report nothing.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                         // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                         // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                         // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                         // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                         // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                         // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                         // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                        // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                        // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                        // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                        // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                        // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                        // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                        // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                        // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                        // 18
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;                        // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                        // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                        // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                        // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                        // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                        // 24
    virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;                        // 25
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;                        // 26
    virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;                        // 27
    virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;                        // 28
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;                        // 29
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;                        // 30
    virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;                        // 31
    virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;                        // 32
    virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;                        // 33
    virtual HRESULT STDMETHODCALLTYPE Reserved34() = 0;                        // 34
    virtual HRESULT STDMETHODCALLTYPE Reserved35() = 0;                        // 35
    virtual HRESULT STDMETHODCALLTYPE Reserved36() = 0;                        // 36
    virtual HRESULT STDMETHODCALLTYPE Reserved37() = 0;                        // 37
    virtual HRESULT STDMETHODCALLTYPE Reserved38() = 0;                        // 38
    // The LONG is the answer itself, not an HRESULT. SUCCEEDED would accept 0 and 1 alike, so it
    // cannot tell these two answers apart.
    virtual LONG STDMETHODCALLTYPE CanRegisterClassObjects(LONG reserved) = 0; // 39

protected:
    // Keeps a module from deleting the host's object; references are given back through Release. A
    // virtual destructor would add to a table whose layout the host sets.
    ~IKymoModuleHost() = default;
};
