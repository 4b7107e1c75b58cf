#include "platform/win32/ModalScript.h"

#include "platform/win32/WideChar.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace {

struct Queued {
    int answer;
    std::u16string expectedText;
};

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

} // namespace

namespace ModalScript {

void QueueAnswer(int answer, std::u16string expectedText)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.answers.push_back({answer, std::move(expectedText)});
}

int Answer(Moment moment)
{
    Script& script = TheScript();
    UnexpectedHandler handler;
    {
        std::lock_guard guard(script.lock);
        if (!script.answers.empty()) {
            Queued next = script.answers.front();
            if (next.expectedText.empty() || moment.text.find(next.expectedText) != std::u16string::npos) {
                script.answers.pop_front();
                moment.answer = next.answer;
                script.recorded.push_back(moment);
                return next.answer;
            }
        }
        handler = script.unexpected;
    }
    int answer = handler ? handler(moment) : DefaultUnexpected(moment);
    moment.answer = answer;
    std::lock_guard guard(script.lock);
    script.recorded.push_back(moment);
    return answer;
}

std::vector<Moment> Recorded()
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.recorded;
}

std::size_t PendingAnswers()
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.answers.size();
}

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
