// Typing in a test as a user types: the keys' messages to the focus window, then whatever they
// queued, run as the loop would before the test looks.
#pragma once

#include "platform/win32/EventQueue.h"
#include "platform/win32/KeyboardInput.h"

#include <string_view>

inline void TypeAndRun(std::u16string_view text)
{
    PlatformKeyboard::Type(text);
    EventQueue::RunDue();
}
