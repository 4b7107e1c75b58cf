// Every modal moment of the process (message boxes now; file and folder dialogs, modal dialogs
// and progress windows as they come) goes through this one script. A test or a scenario queues
// answers; each modal call takes the next one and is recorded with its text, caption, style
// and owner. A modal call that nobody expected goes to the unexpected handler, which by
// default prints its text and aborts, so the test fails with it.
#pragma once

#include "platform/win32/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace ModalScript {

struct Moment {
    std::u16string kind; // "MessageBox", ...
    std::u16string text;
    std::u16string caption;
    UINT style = 0;
    HWND owner = nullptr;
    int answer = 0; // what the call answered
};

// Queues the answer for the next modal moment. A non-empty `expectedText` must be part of that
// moment's text, or the moment counts as unexpected.
void QueueAnswer(int answer, std::u16string expectedText = {});

// Takes the next answer for a moment (called by the modal functions of the platform).
int Answer(Moment moment);

std::vector<Moment> Recorded();
std::size_t PendingAnswers();
// Forgets queued answers and recorded moments.
void Reset();

using UnexpectedHandler = std::function<int(const Moment& moment)>;
// Answers the handler it replaces; an empty handler restores the default.
UnexpectedHandler SetUnexpectedHandler(UnexpectedHandler handler);

} // namespace ModalScript
