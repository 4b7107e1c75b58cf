// Message ids: (class number << 16) | code, where the class number is what the framework's
// message factory gives a message-class GUID. The host's fixed ids need no factory. Tables
// name their ids through id sources, so that no id is needed before the framework runs.
#pragma once

#include "platform/com/Guid.h"
#include "platform/win32/WinTypes.h"

// Yields one message id.
using IdSource = DWORD (*)();

constexpr DWORD MakeMessageId(WORD classNumber, WORD code) noexcept
{
    return (DWORD{classNumber} << 16) | code;
}

// The factory's number for the GUID, asked every time. Throws XVYR when the factory cannot
// be had or cannot tell, so that nobody caches a wrong number.
WORD AskMessageClassNumber(REFGUID messageClass);

// The class number of one GUID, asked once for the process. The factory answers the same
// number every time, so separate caches agree. A failed ask is not kept: the next call asks.
template <const GUID& MessageClass> WORD MessageClassNumber()
{
    static const WORD number = AskMessageClassNumber(MessageClass);
    return number;
}

// Id sources.
template <DWORD Id> DWORD FixedId() noexcept
{
    return Id;
}

template <const GUID& MessageClass, WORD Code> DWORD MessageIdOf()
{
    static const DWORD id = MakeMessageId(MessageClassNumber<MessageClass>(), Code);
    return id;
}
