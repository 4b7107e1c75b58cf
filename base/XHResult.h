// An exception that carries a failing HRESULT from a platform or host call to the nearest
// boundary, which answers the code.
#pragma once

#include "platform/win32/HResult.h"

#include <exception>

class XHResult : public std::exception {
public:
    explicit XHResult(HRESULT code) noexcept;

    // "HRESULT 0x" and the code in eight hexadecimal digits.
    const char* what() const noexcept override { return mText; }
    HRESULT GetCode() const noexcept { return mCode; }

private:
    HRESULT mCode;
    char mText[24];
};
