// The bit-set interface through which a set is handed to other modules. A set crosses the
// boundary as the address of its representation, whose first word is this interface's table.
#pragma once

#include "base/InterfaceId.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVYRBitset = {0x3F1C7A62, 0x84D0, 0x4B19, {0xA7, 0x2E, 0x05, 0x9B, 0xD3, 0x6C, 0x41, 0xE8}};

struct IVYRBitset : IUnknown {
    virtual LONG STDMETHODCALLTYPE GetVersion() = 0; // 3
    // Frees an unreferenced representation in the module that made it; E_FAIL while referenced.
    virtual HRESULT STDMETHODCALLTYPE Destroy() = 0;                  // 4
    virtual HRESULT STDMETHODCALLTYPE GetWordCount(ULONG* count) = 0; // 5
    // Copies min(capacity, word count) words; S_FALSE when words were left out.
    virtual HRESULT STDMETHODCALLTYPE CopyWords(ULONG capacity, DWORD* words, LONG* fill) = 0; // 6
    // A new representation with the same words and fill flag, holding one reference.
    virtual HRESULT STDMETHODCALLTYPE Clone(IVYRBitset** clone) = 0; // 7
    // The deleting destructor; an ordinary function so that it takes exactly one slot.
    virtual void STDMETHODCALLTYPE DeleteThis() = 0; // 8

protected:
    ~IVYRBitset() = default;
};

template <> struct InterfaceId<IVYRBitset> {
    static constexpr const IID& value = IID_IVYRBitset;
};
