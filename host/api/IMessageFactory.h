// The framework's message factory: fixed 16-bit numbers for message-class GUIDs, message names
// to ids and back, and the message class objects that make messages known to automation.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

struct IMsgIdMessageClassObject;

inline constexpr IID IID_IMessageFactory = {
    0x6F2A41C3, 0x9B57, 0x4E0D, {0xA1, 0x3C, 0x58, 0x0E, 0x72, 0xD4, 0x19, 0x01}};

struct IMessageFactory : IUnknown {
    // The same number for the same GUID for the whole process.
    virtual HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID messageClass, WORD* number) = 0; // 3
    // Keeps the object, with a reference, and names its message by the object's id and name.
    // E_INVALIDARG when that name or id already names another message.
    virtual HRESULT STDMETHODCALLTYPE RegisterMessageClass(LONG reserved, IMsgIdMessageClassObject* object) = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                                           // 5
    virtual HRESULT STDMETHODCALLTYPE GetMessageName(LONG reserved, DWORD id, IVYRString** name) = 0;            // 6
    virtual HRESULT STDMETHODCALLTYPE GetMessageId(LONG reserved, IVYRString* name, DWORD* id) = 0;              // 7

protected:
    ~IMessageFactory() = default;
};
