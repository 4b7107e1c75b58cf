/*
 * Settles a dialog's module and language at construction, so that GetTemplate can look up the
 * matching template later from stored values.
 */
#include "controls/DialogBase.h"

#include "host/api/IKymoApplication.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/ModuleEntry.h"
#include "hostclient/ModuleInstance.h"
#include "platform/owl/Application.h"
#include "platform/win32/Dialog.h"

namespace VYR {

DialogBase::DialogBase(owl::TWindow* parent, owl::TResId resource, owl::TModule* module)
    : owl::TDialog(parent, resource, module != nullptr ? module : ModuleObjectOrOwn()),
      mLanguage(LanguageFor(parent != nullptr))
{
}

DialogBase::DialogBase(HWND parent, owl::TResId resource, owl::TModule* module)
    : owl::TDialog(parent, resource, module != nullptr ? module : ModuleObjectOrOwn()),
      mLanguage(LanguageFor(parent != nullptr))
{
}

// Static, since it runs in the initialiser list. A parent without an application object falls
// through to the host, as does a null parent.
LANGID DialogBase::LanguageFor(bool hasParent)
{
    if (hasParent) {
        if (const owl::TApplication* application = owl::GetApplicationObject())
            return application->GetLangId();
    }
    // An exception let out here would abort the dialog's construction, so a host that throws
    // counts the same as one that fails: language 0.
    try {
        LANGID language = 0;
        if (IKymoApplication* host = GetHostApplication(); host != nullptr && SUCCEEDED(host->GetUILanguage(&language)))
            return language;
    } catch (...) {
        // No host to ask: any language will do.
    }
    return 0;
}

const DLGTEMPLATE* DialogBase::GetTemplate() const
{
    return PlatformDialogs::FindTemplate(GetInstance(), GetResourceId(), mLanguage, nullptr);
}

} // namespace VYR
