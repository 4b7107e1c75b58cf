// What a message class object knows of its kind of message, and what it makes of it: a
// message built from automation arguments, the message as script text and the help text.
// Immutable after construction; the id is asked of its source, which resolves it once the
// framework runs.
#pragma once

#include "base/String.h"
#include "host/api/IHOXMessage.h"
#include "host/api/IHelpWriter.h"
#include "host/api/IScriptWriter.h"
#include "hostclient/MessageId.h"
#include "platform/com/DispParams.h"

#include <vector>

namespace VYR {

class MsgIdMessageClassObjectRootImpl {
public:
    MsgIdMessageClassObjectRootImpl(IdSource id, const String& name, const String& category, const String& description,
                                    LONG messageFlags, LONG secondValue, const String& defaultScript);
    MsgIdMessageClassObjectRootImpl(const MsgIdMessageClassObjectRootImpl&) = delete;
    MsgIdMessageClassObjectRootImpl& operator=(const MsgIdMessageClassObjectRootImpl&) = delete;
    virtual ~MsgIdMessageClassObjectRootImpl() = default;

    // The message id; throws XVYR while the framework cannot tell.
    LONG Id() const;
    const String& Name() const noexcept { return mName; }
    const String& Category() const noexcept { return mCategory; }
    const String& Description() const noexcept { return mDescription; }
    LONG MessageFlags() const noexcept { return mMessageFlags; }
    LONG SecondValue() const noexcept { return mSecondValue; }
    const String& DefaultScript() const noexcept { return mDefaultScript; }

    // No arguments: a message of this kind aimed at id 0; one: aimed at the message that the
    // argument names. DISP_E_BADPARAMCOUNT for more, or for named arguments. May throw XVYR.
    HRESULT BuildMessage(const DISPPARAMS* arguments, IHOXMessage** message) const;
    // The message's parameters as comma-separated (name, type, value) triples; empty without a
    // message. May throw.
    String ArgumentText(IHOXMessage* message) const;
    // The statement for the message (or for none) through the writer.
    HRESULT WriteScriptText(IHOXMessage* message, IScriptWriter* writer, LONG flags) const;
    HRESULT WriteDefaultScriptText(IScriptWriter* writer, LONG flags) const;
    // "Name:" and, when there is one, "Description:" lines.
    HRESULT WriteHelpText(IHelpWriter* writer, LONG flags) const;

    // Items at the commas outside "{{" ... "}}" groups; none for an empty text.
    static std::vector<String> SplitArguments(const String& text);
    // The builder's code for a parameter's type keyword.
    static LONG TypeCode(const String& keyword);

private:
    IdSource mId;
    String mName;
    String mCategory;
    String mDescription;
    LONG mMessageFlags;
    LONG mSecondValue;
    String mDefaultScript;
};

} // namespace VYR
