// A node of a tree of message handlers; a message travels from the root down the hooks.
#pragma once

#include "host/api/ISimpleMessageHandler.h"

inline constexpr IID IID_IMessageHandler = {
    0x2CD7F6F4, 0xA3D7, 0x4747, {0xB1, 0xFF, 0xCB, 0x9D, 0x15, 0xA6, 0xE0, 0x1C}};

struct IMessageHandler : ISimpleMessageHandler {
    virtual HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler* hook) = 0;     // 4
    virtual HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler* hook) = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler* parent) = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler** root) = 0;    // 7
    virtual BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage* message) = 0;    // 8

protected:
    ~IMessageHandler() = default;
};
