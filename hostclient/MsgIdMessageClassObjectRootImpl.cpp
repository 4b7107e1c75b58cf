/*
 * Turns one kind of message into a message object, a script statement or a help text. BuildMessage
 * goes from automation arguments through the message factory, which finds the id of a named
 * target, to the message service, which creates the message. Script text goes the other way:
 * ArgumentText puts a message's view target into one comma-separated line, and WriteScriptText
 * splits it again into triples for the writer's statement builder.
 */
#include "hostclient/MsgIdMessageClassObjectRootImpl.h"

#include "base/StringOut.h"
#include "base/XVYR.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IHOXViewMessage.h"
#include "host/api/IMessageFactory.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HOXMessageSender.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

#include <string>

namespace VYR {

namespace {

// The locale whose conventions automation texts are written in.
constexpr LCID kAutomationLocale = 1033;

// Clears the variant however the scope is left.
class VariantHolder {
public:
    // VariantCopy and VariantChangeTypeEx clear their destination first, so it must be a valid
    // empty variant before either is called.
    VariantHolder() { VariantInit(&value); }
    VariantHolder(const VariantHolder&) = delete;
    VariantHolder& operator=(const VariantHolder&) = delete;
    ~VariantHolder() { VariantClear(&value); }
    VARIANT value;
};

// The text of a positional argument: a text as it is, anything else converted.
String ArgumentAsText(const VARIANT& argument)
{
    VariantHolder copy;
    HRESULT hr = VariantCopy(&copy.value, &argument);
    if (FAILED(hr))
        throw XVYR(hr);
    if (copy.value.vt == VT_BSTR)
        return String(copy.value.bstrVal);
    VariantHolder text;
    // The user's own locale is not asked: the number 1.5 becomes "1.5" on a system set to German
    // too.
    hr = VariantChangeTypeEx(&text.value, &copy.value, kAutomationLocale, 0, VT_BSTR);
    if (FAILED(hr))
        throw XVYR(hr);
    return String(text.value.bstrVal);
}

String Concatenated(const OLECHAR* label, const String& text)
{
    String line(label);
    line.Append(text);
    return line;
}

} // namespace

MsgIdMessageClassObjectRootImpl::MsgIdMessageClassObjectRootImpl(IdSource id, const String& name,
                                                                 const String& category, const String& description,
                                                                 LONG messageFlags, LONG secondValue,
                                                                 const String& defaultScript)
    : mId(id), mName(name), mCategory(category), mDescription(description), mMessageFlags(messageFlags),
      mSecondValue(secondValue), mDefaultScript(defaultScript)
{
}

LONG MsgIdMessageClassObjectRootImpl::Id() const
{
    return static_cast<LONG>(mId());
}

HRESULT MsgIdMessageClassObjectRootImpl::BuildMessage(const DISPPARAMS* arguments, IHOXMessage** message) const
{
    if (message == nullptr)
        return E_POINTER;
    *message = nullptr;
    if (arguments == nullptr || arguments->cNamedArgs != 0 || arguments->cArgs > 1)
        return DISP_E_BADPARAMCOUNT;

    DWORD target = 0;
    if (arguments->cArgs == 1) {
        if (arguments->rgvarg == nullptr)
            return E_POINTER;
        const String targetName = ArgumentAsText(arguments->rgvarg[0]);
        IMessageFactory* factory = GetMessageFactory();
        if (factory == nullptr)
            return E_FAIL;
        // A name that the factory does not know aims at no message: the message is not built.
        const HRESULT named = factory->GetMessageId(0, targetName.Interface(), &target);
        if (FAILED(named))
            return named;
    }

    IHOXMessageService* service = GetMessageService();
    if (service == nullptr)
        return E_FAIL;
    // Holds the new message until success is certain; the early returns release it and leave the
    // caller's pointer null.
    ComPtr<IHOXMessage> created;
    const HRESULT hr = service->CreateMessage(static_cast<DWORD>(Id()), static_cast<DWORD>(mMessageFlags), target,
                                              nullptr, nullptr, 0, created.Out());
    if (FAILED(hr))
        return hr;
    if (!created)
        return E_FAIL;
    *message = created.Detach();
    return S_OK;
}

String MsgIdMessageClassObjectRootImpl::ArgumentText(IHOXMessage* message) const
{
    if (message == nullptr)
        return String();
    DWORD flags = 0;
    // Only a message flagged with a view target has parameters to tell. Any other, or one whose
    // flags cannot be read, gives an empty text and so a statement without parameters.
    if (FAILED(message->GetFlags(&flags)) || (flags & MessageFlag::kViewTarget) == 0)
        return String();
    ComPtr<IHOXViewMessage> view = QueryAs<IHOXViewMessage>(message, IID_IHOXViewMessage);
    if (!view)
        return String();
    DWORD viewType = 0;
    view->GetViewType(&viewType);
    // Stays empty when there is no factory; the text is then HOXId,ViewType,"" and still makes one
    // whole triple.
    String viewName;
    if (IMessageFactory* factory = GetMessageFactory())
        factory->GetMessageName(0, viewType, RepOut(viewName));
    String text(u"HOXId,ViewType,\"");
    text.Append(viewName);
    text.Append(u"\"");
    return text;
}

HRESULT MsgIdMessageClassObjectRootImpl::WriteScriptText(IHOXMessage* message, IScriptWriter* writer, LONG flags) const
{
    if (writer == nullptr)
        return E_FAIL;
    const String arguments = ArgumentText(message);
    String prefix;
    HRESULT hr = writer->GetStatementPrefix(RepOut(prefix));
    // Without a name or a prefix nothing is written, and the caller gets the result of the prefix
    // call, which may be a success.
    if (mName.IsEmpty() || prefix.IsEmpty())
        return hr;
    ComPtr<IScriptStatement> builder;
    hr = writer->GetStatementBuilder(builder.Out());
    if (!builder)
        return FAILED(hr) ? hr : E_FAIL;
    builder->Begin(prefix.Interface(), mName.Interface());

    const std::vector<String> items = SplitArguments(arguments);
    // Checked before any parameter is added, as the loop reads items i to i + 2. An empty text
    // gives no items and passes.
    if (items.size() % 3 != 0)
        return S_FALSE;
    // The triples hold name, type, value, but the builder takes name, value, type:
    // HOXId,ViewType,"Main" is added as HOXId, then "Main" with its quotes, then kOther.
    for (std::size_t i = 0; i < items.size(); i += 3)
        builder->AddParameter(items[i].Interface(), items[i + 2].Interface(), TypeCode(items[i + 1]));
    String text;
    builder->GetText(RepOut(text));
    return writer->WriteText(text.Interface(), flags);
}

HRESULT MsgIdMessageClassObjectRootImpl::WriteDefaultScriptText(IScriptWriter* writer, LONG flags) const
{
    // With a null message ArgumentText is empty, so the fallback is the bare statement: prefix and
    // name without parameters.
    if (mDefaultScript.IsEmpty())
        return WriteScriptText(nullptr, writer, flags);
    if (writer == nullptr)
        return E_FAIL;
    return writer->WriteText(mDefaultScript.Interface(), flags);
}

HRESULT MsgIdMessageClassObjectRootImpl::WriteHelpText(IHelpWriter* writer, LONG flags) const
{
    if (writer == nullptr)
        return E_FAIL;
    // Labels padded to one width, so that the texts line up.
    const String name = Concatenated(u"Name:        ", mName);
    HRESULT hr = writer->WriteLine(name.Interface(), flags);
    if (!mDescription.IsEmpty()) {
        const String description = Concatenated(u"Description: ", mDescription);
        hr = writer->WriteLine(description.Interface(), flags);
    }
    return hr;
}

// Walks the text once and collects into current until a comma at depth 0. For a,{{b,c}},d the
// items are a, {{b,c}} and d: the doubled braces stay in the item and hide the comma between them.
// Groups nest, and a }} outside a group is ordinary text.
std::vector<String> MsgIdMessageClassObjectRootImpl::SplitArguments(const String& text)
{
    std::vector<String> items;
    if (text.IsEmpty())
        return items;
    const std::u16string_view all = text.View();
    std::u16string current;
    int depth = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char16_t c = all[i];
        const char16_t following = i + 1 < all.size() ? all[i + 1] : u'\0';
        if (c == u'{' && following == u'{') {
            ++depth;
            current.append(u"{{");
            ++i;
        } else if (c == u'}' && following == u'}' && depth > 0) {
            --depth;
            current.append(u"}}");
            ++i;
        } else if (c == u',' && depth == 0) {
            items.emplace_back(current.c_str(), static_cast<std::ptrdiff_t>(current.size()));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The last item has no comma after it to store it. A text ending in a comma gives an empty
    // last item: "a," makes two.
    items.emplace_back(current.c_str(), static_cast<std::ptrdiff_t>(current.size()));
    return items;
}

// The comparison is exact. ViewType, which ArgumentText writes, matches none of the keywords and
// gets kOther.
LONG MsgIdMessageClassObjectRootImpl::TypeCode(const String& keyword)
{
    if (keyword == u"string")
        return ScriptValueType::kString;
    if (keyword == u"safearray")
        return ScriptValueType::kSafeArray;
    if (keyword == u"rect")
        return ScriptValueType::kRect;
    if (keyword == u"bool")
        return ScriptValueType::kBool;
    return ScriptValueType::kOther;
}

} // namespace VYR
