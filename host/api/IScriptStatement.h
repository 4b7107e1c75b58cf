// The host's builder of one script statement: a prefix and a message name, then parameters.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IScriptStatement = {
    0x5E0B9F34, 0x1C7A, 0x4B62, {0x8D, 0x4E, 0x3F, 0x92, 0x6A, 0x11, 0xC8, 0x07}};

// Type codes of a parameter's value.
namespace ScriptValueType {
inline constexpr LONG kOther = 0;
inline constexpr LONG kString = 2;
inline constexpr LONG kSafeArray = 3;
inline constexpr LONG kRect = 4;
inline constexpr LONG kBool = 5;
} // namespace ScriptValueType

struct IScriptStatement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                                  // 3
    virtual HRESULT STDMETHODCALLTYPE Begin(IVYRString* prefix, IVYRString* name) = 0;                  // 4
    virtual HRESULT STDMETHODCALLTYPE AddParameter(IVYRString* name, IVYRString* value, LONG type) = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE GetText(IVYRString** text) = 0;                                   // 6

protected:
    ~IScriptStatement() = default;
};
