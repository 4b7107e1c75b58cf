// The message class object of one kind of message. `Parameters` describes the message's
// parameters; NoMessageParameters for a message that has none and an empty payload.
// Instances are static objects, built during static initialisation and linked into the
// module's list of message class objects; the id is resolved on first use.
#pragma once

#include "hostclient/MsgIdMessageClassObjectRoot.h"

namespace VYR {

struct NoMessageParameters {};

template <class Parameters = NoMessageParameters>
class MsgIdMessageClassObject final : public MsgIdMessageClassObjectRoot<0> {
public:
    MsgIdMessageClassObject(IdSource id, const String& name, const String& category, const String& description,
                            LONG messageFlags = 0, LONG secondValue = 0, const String& defaultScript = String())
        : MsgIdMessageClassObjectRoot<0>(id, name, category, description, messageFlags, secondValue, defaultScript)
    {
    }

    HRESULT STDMETHODCALLTYPE CreateMessage(LONG, DISPPARAMS* arguments, IHOXMessage** message) override
    {
        try {
            return BuildMessage(arguments, message);
        } catch (...) {
            return HResultFromException();
        }
    }
    HRESULT STDMETHODCALLTYPE WriteScript(LONG, IHOXMessage* message, IScriptWriter* writer, LONG flags) override
    {
        try {
            return WriteScriptText(message, writer, flags);
        } catch (...) {
            return HResultFromException();
        }
    }
    HRESULT STDMETHODCALLTYPE WriteDefaultScript(LONG, IScriptWriter* writer, LONG flags) override
    {
        try {
            return WriteDefaultScriptText(writer, flags);
        } catch (...) {
            return HResultFromException();
        }
    }
    HRESULT STDMETHODCALLTYPE GetHelpText(LONG, IHelpWriter* writer, LONG flags) override
    {
        try {
            return WriteHelpText(writer, flags);
        } catch (...) {
            return HResultFromException();
        }
    }
    // Public for static instances: they hold their own reference and go at exit.
    ~MsgIdMessageClassObject() override = default;
};

} // namespace VYR
