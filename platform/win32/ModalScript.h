// Every modal moment of the process (message boxes, modal dialogs, file and folder dialogs;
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
//
// A file or folder dialog is a moment of kind "FileDialog" or "FolderDialog". Its answer is the
// path the user chose, or Cancel; the moment records what the dialog offered (its header names
// the entries) and the path it answered with.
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
inline constexpr char16_t kFileDialogKind[] = u"FileDialog";     // open and save dialogs
inline constexpr char16_t kFolderDialogKind[] = u"FolderDialog"; // the shell's folder chooser
inline constexpr char16_t kProgressKind[] = u"Progress";         // a progress window with Stop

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
    Fields offered;       // file and folder dialogs: what the dialog showed, by name
    std::u16string path;  // file and folder dialogs: the path answered; empty when cancelled
};

// Queues the answer for the next modal moment, of any kind. A non-empty `expectedText` must be
// part of that moment's text, or the moment counts as unexpected.
void QueueAnswer(int answer, std::u16string expectedText = {});

// Queues the answer for the next moment, which must be a dialog; with a non-empty
// `expectedCaption`, a dialog of exactly that caption.
void QueueDialogAnswer(int result, Fields fields = {}, std::u16string expectedCaption = {});

// Queues the answer for the next moment, which must be a file or folder dialog of `kind`
// (kFileDialogKind or kFolderDialogKind): the path the user chooses, or Cancel when `path` is
// empty.
void QueuePathAnswer(std::u16string kind, std::u16string path);

// Queues the user's press of Stop in the next progress window, once it shows `percent` or more.
void QueueProgressStop(int percent);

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

struct PathAnswer {
    bool chosen = false; // false: cancelled, or the path was refused
    std::u16string path;
};
// Looks at the path of an OK answer before the dialog hands it out, and may complete it (a
// folder before a bare name, a default extension): an empty text takes it, anything else is
// the error.
using PathCheck = std::function<std::u16string(std::u16string& path)>;
// Takes the next answer for a file or folder dialog moment. A path answer brings its path; any
// other answer is Cancel, and an OK without a path is refused. When `check` refuses the path,
// the dialog is cancelled and the moment is recorded with the error.
PathAnswer AnswerPath(Moment moment, const PathCheck& check = {});

// For a progress window as it opens: the percentage from which the user presses Stop, when
// such a press is queued next; -1 otherwise, for a progress window needs no answer and runs to
// its end. Recorded either way, answering IDCANCEL for a Stop to come and IDOK otherwise.
int AnswerProgress(Moment moment);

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
