// The stimulator's readiness: ready is state 2 with condition 0.
#pragma once

#include "platform/com/Unknown.h"

// Answers the two numbers that together tell whether the stimulator is ready. A caller has to read
// both GetState and GetCondition, since state 2 with a condition other than 0 is not ready.
inline constexpr IID IID_IStimulatorState = {
    0x8DA73D24, 0xA303, 0x450F, {0xAA, 0xD8, 0x3A, 0xEE, 0x99, 0x9F, 0x23, 0x58}};

struct IStimulatorState : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                   // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                   // 4
    // The HRESULT only reports on the call; the state itself arrives through the pointer.
    virtual HRESULT STDMETHODCALLTYPE GetState(LONG* state) = 0;         // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                   // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                   // 7
    // Reserved6 to Reserved18 are thirteen placeholders between the two getters. They must stay in
    // number and order, or GetCondition would no longer be called at slot 19.
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                   // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                   // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                  // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                  // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                  // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                  // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                  // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                  // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                  // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                  // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                  // 18
    virtual HRESULT STDMETHODCALLTYPE GetCondition(LONG* condition) = 0; // 19

protected:
    ~IStimulatorState() = default;
};
