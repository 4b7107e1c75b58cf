// One host command. Its state is a set of flags; ChangeState clears, then sets.
#pragma once

#include "platform/com/Unknown.h"

// A command with this state flag is disabled: the host does not run it.
inline constexpr DWORD kCommandStateDisabled = 0x8000;

// Gives access to one command's state flags through a single named operation, ChangeState. The
// object comes from IHOXCommandManager, either newly made by CreateCommand or looked up by id with
// FindCommand. The other slots are placeholders that keep the vtable layout.
inline constexpr IID IID_IHOXCommand = {0x838C7F08, 0x1B2A, 0x4D22, {0x91, 0x6A, 0xC1, 0x7E, 0xF9, 0xC7, 0x93, 0x6C}};

struct IHOXCommand : IUnknown {
    // IUnknown takes slots 0 to 2, so these fifteen placeholders fill 3 to 17 and put ChangeState
    // at 18. Removing or reordering one would make callers reach the wrong function.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                       // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                       // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                       // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                       // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                       // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                       // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                       // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                      // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                      // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                      // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                                      // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                                      // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                                      // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                                      // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                      // 17
    // Because clearing comes first, a flag passed in both arguments ends up set. From state
    // 0x8001, ChangeState(0, kCommandStateDisabled) leaves 0x0001 and so enables the command; the
    // flags to set are the first argument.
    virtual HRESULT STDMETHODCALLTYPE ChangeState(DWORD flagsToSet, DWORD flagsToClear) = 0; // 18

protected:
    ~IHOXCommand() = default;
};
