/*
 * Puts the host's progress window behind two calls: one makes it through a factory from the class
 * registry, the other updates it and polls its button. A window that cannot be made becomes a null
 * pointer, which ShowPercent accepts, so the caller's long step needs no separate path.
 */
#include "hardware/HostProgress.h"

#include "base/String.h"
#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IKymoProgressFactory.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/MessageId.h"

#include <string>

namespace KymoRecurra {

ComPtr<IKymoProgress> CreateHostProgress(const char16_t* title, const char16_t* text, const char16_t* buttonText)
{
    ComPtr<IKymoProgress> progress;
    try {
        IHOXClassRegistry* registry = GetHOXClassRegistry();
        if (registry == nullptr)
            return progress;
        const DWORD id = MessageIdOf<GUID_HostProgressClass, kProgressFactoryIndex>();
        ComPtr<IKymoProgressFactory> factory;
        if (FAILED(registry->GetClassObject(id, IID_IKymoProgressFactory, reinterpret_cast<void**>(factory.Out()))) ||
            !factory)
            return progress;
        // The strings are named locals so that the interfaces lent to CreateProgress stay valid
        // during the call.
        const VYR::String titleText(title);
        const VYR::String bodyText(text);
        const VYR::String button(buttonText);
        if (FAILED(factory->CreateProgress(1, titleText.Interface(), bodyText.Interface(), button.Interface(), 1,
                                           progress.Out())))
            progress.Reset();
    } catch (...) {
        // No message factory to name the class: no window, the caller goes on without one.
        progress.Reset();
    }
    return progress;
}

bool ShowPercent(IKymoProgress* progress, int percent, int& shown)
{
    if (progress == nullptr)
        return false;
    // A caller should start `shown` outside the range, say at -1: if it starts at 0, a first call
    // for 0 percent sets no text.
    if (percent != shown) {
        const std::u16string digits = [percent] {
            const std::string narrow = std::to_string(percent);
            return std::u16string(narrow.begin(), narrow.end());
        }();
        const VYR::String text((digits + u" %").c_str());
        const VYR::String stop(u"Stop");
        progress->SetText(text.Interface());
        progress->SetButtonText(0, stop.Interface());
        shown = percent;
    }
    // Called even when the number is unchanged, since its answer is how a press of the button is
    // noticed.
    return progress->SetPercent(percent) != 0;
}

} // namespace KymoRecurra
