// The base of the module's own dialogs: a dialog built from its template in the user's
// interface language, that of the parent's OWL application or else the host's.
#pragma once

#include "platform/owl/Dialog.h"

namespace VYR {

class DialogBase : public owl::TDialog {
public:
    // Without a module the template is this module's own.
    DialogBase(owl::TWindow* parent, owl::TResId resource, owl::TModule* module = nullptr);
    // For a parent window that has no OWL object, as the host's main window.
    DialogBase(HWND parent, owl::TResId resource, owl::TModule* module = nullptr);

    // The language the template is looked for in (0: any, as the host has none to say).
    LANGID GetLanguage() const noexcept { return mLanguage; }

    // The template in that language, else the language-neutral one, else any; null for none.
    const DLGTEMPLATE* GetTemplate() const override;

private:
    static LANGID LanguageFor(bool hasParent);

    LANGID mLanguage;
};

} // namespace VYR
