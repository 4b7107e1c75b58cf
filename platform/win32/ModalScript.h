// Every modal moment of the process (message boxes, modal dialogs; file and folder dialogs and
// progress windows as they come) goes through this one script. A test or a scenario queues
// answers; each modal call takes the next one and is recorded with its text, caption, style
// and owner. A modal call that nobody expected goes to the unexpected handler, which by
// default prints its text and aborts, so the test fails with it.
//
// A modal dialog is a moment of kind "Dialog" whose caption is the dialog's caption. Its answer
// is the dialog's result and may carry field values: what the user would have typed, checked or
// selected, by field name. The dialog reads them; the names and forms are the dialog's own
// (see its header). A dialog that cannot take a value answers Cancel instead, and the recorded
// moment keeps the error, which names the field.
#pragma once

#include "platform/win32/WinTypes.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ModalScript {

inline constexpr char16_t kMessageBoxKind[] = u"MessageBox";
inline constexpr char16_t kDialogKind[] = u"Dialog";

// Field name to value text.
using Fields = std::map<std::u16string, std::u16string>;

struct Moment {
    std::u16string kind; // kMessageBoxKind, kDialogKind, ...
    std::u16string text;
    std::u16string caption;
    UINT style = 0;
    HWND owner = nullptr;
    int answer = 0;       // what the call answered
    Fields fields;        // dialogs: the values the answer brought
    std::u16string error; // dialogs: why the values were refused (the answer is then IDCANCEL)
};

// Queues the answer for the next modal moment, of any kind. A non-empty `expectedText` must be
// part of that moment's text, or the moment counts as unexpected.
void QueueAnswer(int answer, std::u16string expectedText = {});

// Queues the answer for the next moment, which must be a dialog; with a non-empty
// `expectedCaption`, a dialog of exactly that caption.
void QueueDialogAnswer(int result, Fields fields = {}, std::u16string expectedCaption = {});

// Takes the next answer for a moment (called by the modal functions of the platform).
int Answer(Moment moment);

struct DialogAnswer {
    int result = 0;
    Fields fields;
};
// Looks at the fields of an OK answer before the dialog uses them: an empty text takes them,
// anything else is the error, naming the field.
using FieldCheck = std::function<std::u16string(const Fields& fields)>;
// Takes the next answer for a dialog moment. When `check` refuses the fields of an answer other
// than IDCANCEL (which reads none),
// the dialog answers IDCANCEL and no fields, and the moment is recorded with the error.
DialogAnswer AnswerDialog(Moment moment, const FieldCheck& check = {});

// Fields from text such as "record=300 recordunit=s files=0,1": blank-separated name=value
// pairs; a value runs to the next blank. Empty with `error` set for a pair without a name or a
// '=', or a name given twice.
Fields FieldsFromText(std::u16string_view text, std::u16string* error);

std::vector<Moment> Recorded();
// The moments recorded from the `first` on (none when fewer are recorded), and how many are
// recorded in all: a caller that polls takes only what is new.
std::vector<Moment> RecordedSince(std::size_t first, std::size_t* total);
std::size_t PendingAnswers();
// Forgets queued answers and recorded moments.
void Reset();

using UnexpectedHandler = std::function<int(const Moment& moment)>;
// Answers the handler it replaces; an empty handler restores the default.
UnexpectedHandler SetUnexpectedHandler(UnexpectedHandler handler);

} // namespace ModalScript
