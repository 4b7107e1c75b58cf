/*
 * Keeps queued answers, recorded moments and the unexpected handler in one process-wide Script
 * under one mutex. A modal call tries the front of the queue, falls back to the handler, and is
 * recorded once its answer is known. The lock is taken afresh for each step and is free while a
 * handler or a field check runs, so these may make modal calls themselves. Such an inner call is
 * recorded before the outer one.
 */
#include "platform/win32/ModalScript.h"

#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>

namespace {

struct Queued {
    int answer;
    bool forDialog;          // answers a dialog only, and brings fields
    std::u16string expected; // part of the text; for a dialog answer, the whole caption
    ModalScript::Fields fields;

    // A plain answer can serve a dialog too, matching part of its text, while a dialog answer
    // refuses every other kind and compares the whole caption. An empty expectation matches any.
    bool Takes(const ModalScript::Moment& moment) const
    {
        if (forDialog)
            return moment.kind == ModalScript::kDialogKind && (expected.empty() || moment.caption == expected);
        return expected.empty() || moment.text.find(expected) != std::u16string::npos;
    }
};

// The mutex guards all the other members and is not recursive, so no function may call another
// that locks while holding it.
struct Script {
    std::mutex lock;
    std::deque<Queued> answers;
    std::vector<ModalScript::Moment> recorded;
    ModalScript::UnexpectedHandler unexpected;
};

Script& TheScript()
{
    static auto* script = new Script;
    return *script;
}

int DefaultUnexpected(const ModalScript::Moment& moment)
{
    std::fprintf(stderr, "Unexpected modal %s: caption \"%s\", text \"%s\"\n", Utf16ToUtf8(moment.kind).c_str(),
                 Utf16ToUtf8(moment.caption).c_str(), Utf16ToUtf8(moment.text).c_str());
    std::fflush(stderr);
    std::abort();
}

// The queued answer that the moment takes, taken off the queue; none when the next one is for
// another moment.
std::optional<Queued> TakeAnswerFor(const ModalScript::Moment& moment)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    // Only the front is examined. An answer that does not match stays there and holds back those
    // behind it until its own moment comes or Reset is called.
    if (script.answers.empty() || !script.answers.front().Takes(moment))
        return std::nullopt;
    Queued next = std::move(script.answers.front());
    script.answers.pop_front();
    return next;
}

int AskUnexpected(const ModalScript::Moment& moment)
{
    Script& script = TheScript();
    ModalScript::UnexpectedHandler handler;
    {
        std::lock_guard guard(script.lock);
        // Copied so that it can be called after the lock is released; a handler that queues
        // answers would otherwise deadlock.
        handler = script.unexpected;
    }
    return handler ? handler(moment) : DefaultUnexpected(moment);
}

void Record(ModalScript::Moment moment)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.recorded.push_back(std::move(moment));
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

namespace ModalScript {

void QueueAnswer(int answer, std::u16string expectedText)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.answers.push_back({answer, false, std::move(expectedText), {}});
}

void QueueDialogAnswer(int result, Fields fields, std::u16string expectedCaption)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.answers.push_back({result, true, std::move(expectedCaption), std::move(fields)});
}

int Answer(Moment moment)
{
    if (std::optional<Queued> next = TakeAnswerFor(moment))
        moment.answer = next->answer;
    else
        moment.answer = AskUnexpected(moment);
    // Read out first, because the moment is moved away by the next call.
    const int answer = moment.answer;
    Record(std::move(moment));
    return answer;
}

DialogAnswer AnswerDialog(Moment moment, const FieldCheck& check)
{
    DialogAnswer answer;
    if (std::optional<Queued> next = TakeAnswerFor(moment)) {
        answer.result = next->answer;
        answer.fields = std::move(next->fields);
    } else {
        // The handler brings no fields, so a check on this path sees an empty map.
        answer.result = AskUnexpected(moment);
    }
    // Copied before the check, so the record still shows the refused values after the answer's own
    // fields are cleared.
    moment.fields = answer.fields;
    // Outside the lock: the dialog's check may itself be scripted.
    if (answer.result != IDCANCEL && check) {
        moment.error = check(answer.fields);
        if (!moment.error.empty()) {
            answer.result = IDCANCEL;
            answer.fields.clear();
        }
    }
    moment.answer = answer.result;
    Record(std::move(moment));
    return answer;
}

// All or nothing: one bad pair empties the whole result. "a=1 b=" gives a the text "1" and b an
// empty text.
Fields FieldsFromText(std::u16string_view text, std::u16string* error)
{
    Fields fields;
    std::u16string problem;
    std::size_t at = 0;
    while (problem.empty()) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        if (at == text.size())
            break;
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        const std::u16string_view pair = text.substr(at, end - at);
        at = end;
        // The first equals sign splits the pair, so "x=a=b" gives x the value "a=b".
        const std::size_t equals = pair.find(u'=');
        if (equals == std::u16string_view::npos || equals == 0) {
            problem = u"\"" + std::u16string(pair) + u"\" is not name=value";
            break;
        }
        std::u16string name(pair.substr(0, equals));
        // emplace keeps the first value and reports false for a repeated name; the problem set
        // here ends the loop.
        if (!fields.emplace(name, std::u16string(pair.substr(equals + 1))).second)
            problem = u"the field " + name + u" is given twice";
    }
    // Written on success too, which clears any text the caller had there.
    if (error != nullptr)
        *error = problem;
    if (!problem.empty())
        fields.clear();
    return fields;
}

std::vector<Moment> Recorded()
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.recorded;
}

std::vector<Moment> RecordedSince(std::size_t first, std::size_t* total)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    // The total and the slice come from the same lock, so a caller can pass this total as the next
    // `first` without missing a moment. With 5 recorded and `first` 3, it gets two moments and a
    // total of 5.
    if (total != nullptr)
        *total = script.recorded.size();
    if (first >= script.recorded.size())
        return {};
    return std::vector<Moment>(script.recorded.begin() + static_cast<std::ptrdiff_t>(first), script.recorded.end());
}

std::size_t PendingAnswers()
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.answers.size();
}

// The unexpected handler stays in place.
void Reset()
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.answers.clear();
    script.recorded.clear();
}

UnexpectedHandler SetUnexpectedHandler(UnexpectedHandler handler)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    UnexpectedHandler previous = std::move(script.unexpected);
    script.unexpected = std::move(handler);
    return previous;
}

} // namespace ModalScript
