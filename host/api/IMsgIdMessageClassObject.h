// The host's description of one kind of message: it names and describes the message, builds
// one from automation arguments and writes it as script and as help text. Every operation
// takes a leading argument that the host reserves.
#pragma once

#include "host/api/IHOXMessage.h"
#include "host/api/IHelpWriter.h"
#include "host/api/IScriptWriter.h"
#include "host/api/IVYRString.h"
#include "platform/com/Bstr.h"
#include "platform/com/DispParams.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

inline constexpr IID IID_IMsgIdMessageClassObject = {
    0x7F1E3B60, 0xA2D4, 0x4C85, {0x91, 0x3F, 0x6B, 0x0C, 0xE8, 0x27, 0x5D, 0xA4}};

struct IMsgIdMessageClassObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetId(LONG reserved, LONG* id) = 0;                          // 3
    virtual HRESULT STDMETHODCALLTYPE GetName(LONG reserved, BSTR* name) = 0;                      // 4
    virtual HRESULT STDMETHODCALLTYPE GetCategory(LONG reserved, BSTR* category) = 0;              // 5
    virtual HRESULT STDMETHODCALLTYPE GetDescription(LONG reserved, IVYRString** description) = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7(LONG reserved, VARIANT_BOOL* value) = 0;           // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8(LONG reserved, VARIANT_BOOL* value) = 0;           // 8
    virtual HRESULT STDMETHODCALLTYPE CreateMessage(LONG reserved, DISPPARAMS* arguments,
                                                    IHOXMessage** message) = 0; // 9
    virtual HRESULT STDMETHODCALLTYPE WriteScript(LONG reserved, IHOXMessage* message, IScriptWriter* writer,
                                                  LONG flags) = 0;                                              // 10
    virtual HRESULT STDMETHODCALLTYPE WriteDefaultScript(LONG reserved, IScriptWriter* writer, LONG flags) = 0; // 11
    virtual HRESULT STDMETHODCALLTYPE GetHelpText(LONG reserved, IHelpWriter* writer, LONG flags) = 0;          // 12

protected:
    ~IMsgIdMessageClassObject() = default;
};
