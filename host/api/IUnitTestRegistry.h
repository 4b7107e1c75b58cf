// The host's test runner; it keeps the suites and runs them later.
#pragma once

#include "host/api/IUnitTest.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IUnitTestRegistry = {
    0x1DD7554B, 0xCD13, 0x41AD, {0xB0, 0x6E, 0xBD, 0x56, 0xA0, 0x96, 0x13, 0xF6}};

struct IUnitTestRegistry : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddSuite(IUnitTest* suite) = 0; // 3

protected:
    ~IUnitTestRegistry() = default;
};
