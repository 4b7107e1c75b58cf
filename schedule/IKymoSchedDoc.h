// The module's part of a host data file: the schedule document. The engine finds it through
// the host's document list and asks it about its own data file; a call about another data
// file changes nothing.
#pragma once

#include "host/api/IKymoDocument.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

inline constexpr IID IID_IKymoSchedDoc = {0xADDB8104, 0xBC63, 0x4867, {0xA1, 0xF3, 0x50, 0x36, 0x78, 0x1E, 0x48, 0xFD}};

struct IKymoSchedDoc : IUnknown {
    // S_OK with TRUE while sampling into the data file; E_FAIL with FALSE otherwise.
    virtual HRESULT STDMETHODCALLTYPE IsSampling(VARIANT_BOOL* sampling) = 0; // 3
    // For its own data file: S_OK with TRUE when the file is new or cannot be autosaved.
    // E_FAIL otherwise, and for another data file.
    virtual HRESULT STDMETHODCALLTYPE IsUnsaved(IKymoDocument* hostDocument, VARIANT_BOOL* unsaved) = 0; // 4
    // Adds the comment when the data file is its own; S_OK without doing anything otherwise.
    virtual HRESULT STDMETHODCALLTYPE AddComment(IKymoDocument* hostDocument, IVYRString* text,
                                                 SHORT atStart) = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;               // 6

protected:
    ~IKymoSchedDoc() = default;
};

} // namespace KymoRecurra
