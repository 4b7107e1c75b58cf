/*
 * Walks the module's linked list from its head and offers each message class object to the host's
 * factory, counting successes. Nodes are pushed at the head, so the newest is offered first.
 */
#include "hostclient/MessageClassRegistration.h"

#include "base/ErrorLine.h"
#include "host/api/IMessageFactory.h"
#include "host/api/IMsgIdMessageClassObject.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/LinkedClassObject.h"

#include <string>

namespace VYR {

namespace {

std::u16string NameOf(IMsgIdMessageClassObject* object)
{
    BSTR name = nullptr;
    // The result is not checked: a name left null becomes an empty string, and SysFreeString
    // accepts null.
    object->GetName(0, &name);
    std::u16string text = name != nullptr ? std::u16string(name, SysStringLen(name)) : std::u16string();
    SysFreeString(name);
    return text;
}

} // namespace

int RegisterMessageClassObjects() noexcept
{
    try {
        IMessageFactory* factory = GetMessageFactory();
        if (factory == nullptr)
            return 0;
        int registered = 0;
        for (LinkedClassObject* node = LinkedClassObject::Head(); node != nullptr; node = node->next) {
            // The pointer comes without a reference, so nothing is released here.
            IMsgIdMessageClassObject* object = node->GetMessageClassObject();
            // With three nodes and one refusal, the answer is 2.
            if (SUCCEEDED(factory->RegisterMessageClass(0, object)))
                ++registered;
            else
                WriteErrorLine(u"the host's message factory refused the message " + NameOf(object) +
                               u"; automation cannot send it");
        }
        return registered;
    } catch (...) {
        return 0;
    }
}

} // namespace VYR
