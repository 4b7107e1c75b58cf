// automate NAME: host automation sends a message by its name, as a script does: the message
// class object that a module registered makes the message, and the class object of the
// message's class handles it.
#include "host/api/IMessageHandler.h"
#include "host/api/IMsgIdMessageClassObject.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/WideChar.h"

#include <cstdio>

namespace Kymorex {

namespace {

// Sends one named message through the framework the way automation would. Run looks up the
// message's class object by name, has it create the message, finds the handler from the message's
// id, and delivers the one to the other. Each stage that fails ends the step with a ScenarioError,
// and the interface pointers obtained are released by hand along the way.
constexpr char kUsage[] = "automate NAME";
constexpr char kMeaning[] = "Host automation sends the message of that name without arguments, as a script does: the\n"
                            "module's message class object makes it and the module handles it.";
constexpr char kExample[] = "automate OpenRecurraPanel";
// The class number of a message id; the handling class object's id is that number alone.
constexpr DWORD kClassNumberMask = 0xFFFF0000;

std::string Code(HRESULT hr)
{
    // Ten characters and the terminator fit in the buffer.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(hr));
    return text;
}

class AutomateStep final : public ScenarioStep {
public:
    explicit AutomateStep(std::string name) : mName(std::move(name)) {}

    void Run(ScenarioContext& context) override
    {
        Hox::HOXFrameWork& framework = Hox::HOXFrameWork::Instance();
        const std::u16string name = Utf8ToUtf16(mName);
        IMsgIdMessageClassObject* object = framework.Messages().FindMessageClass(name);
        if (object == nullptr) {
            // The error lists the registered names, so a misspelled name can be told from a module
            // that is not loaded.
            std::string known;
            for (const std::u16string& each : framework.Messages().MessageClassNames())
                known += (known.empty() ? "" : ", ") + Utf16ToUtf8(each);
            throw ScenarioError("automation knows no message \"" + mName + "\"; it knows " +
                                (known.empty() ? "none (load the module first)" : known));
        }
        // No arguments, named or positional.
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        IHOXMessage* message = nullptr;
        HRESULT hr = object->CreateMessage(0, &none, &message);
        object->Release();
        // A null message counts as a failure even when the HRESULT reports success.
        if (FAILED(hr) || message == nullptr)
            throw ScenarioError("the message " + mName + " could not be made (" + Code(hr) + ")");
        DWORD id = 0;
        message->GetId(&id);
        IMessageHandler* handler = nullptr;
        // Clearing the low 16 bits leaves the handler's id: 0x00120005 is looked up as 0x00120000.
        hr = framework.ClassRegistry().GetClassObject(id & kClassNumberMask, IID_IMessageHandler,
                                                      reinterpret_cast<void**>(&handler));
        if (FAILED(hr) || handler == nullptr) {
            // The throw would skip the releases below, so the message is given up here.
            message->Release();
            throw ScenarioError("no class object handles the message " + mName);
        }
        // Noted before delivery, so the entry stands even when the handler fails.
        context.History().Add("automation sent " + mName);
        hr = framework.Deliver(message, handler);
        // Both references go before the result is checked, so a failed delivery does not leak
        // them.
        handler->Release();
        message->Release();
        if (FAILED(hr))
            throw ScenarioError("the message " + mName + " failed (" + Code(hr) + ")");
    }

private:
    std::string mName;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 1, kUsage);
    return std::make_unique<AutomateStep>(line.Argument(0));
}

const ScenarioCommandRegistration kRegistration("automate", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
