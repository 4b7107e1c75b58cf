// A suite of tests that the host's test runner runs one by one.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

// Lets a runner ask for the number of tests, then run and name each by index. RunTest's HRESULT is
// separate from the verdict, which GetResult gives as a flag and a message.
inline constexpr IID IID_IUnitTest = {0x362F1768, 0x40D5, 0x4E16, {0x8B, 0xE4, 0x69, 0x48, 0xC3, 0xE1, 0xAD, 0x0E}};

struct IUnitTest : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetTestCount(LONG* count) = 0;                             // 3
    virtual HRESULT STDMETHODCALLTYPE RunTest(ULONG index) = 0;                                  // 4
    virtual HRESULT STDMETHODCALLTYPE GetTestName(ULONG index, IVYRString** name) = 0;           // 5
    // Takes no index, unlike its neighbours, so a caller cannot name the test whose result it
    // wants.
    virtual HRESULT STDMETHODCALLTYPE GetResult(VARIANT_BOOL* passed, IVYRString** message) = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE Initialise() = 0;                                          // 7
    virtual HRESULT STDMETHODCALLTYPE GetOwner(IVYRString** owner) = 0;                          // 8
    virtual HRESULT STDMETHODCALLTYPE GetTestValue(ULONG index, DOUBLE* value) = 0;              // 9

protected:
    ~IUnitTest() = default;
};
