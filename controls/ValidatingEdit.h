// An edit for a number that checks its text on every typed character and, with an error
// provider linked, reports a problem there instead of in a message box: a linked edit ignores
// the validator's report of an invalid text left behind (WM_CHILDINVALID). Without a provider
// it behaves as OWL's edit with its validator. The provider is not owned.
#pragma once

#include "platform/owl/Edit.h"

namespace VYRControls {
class ErrorProvider;
}

class ValidatingEdit : public owl::TEdit {
public:
    // Bound to the template's edit `resourceId`, with a text limit of 255 (OWL's count).
    ValidatingEdit(owl::TWindow* parent, int resourceId);

    // Whether the whole text is a number of the edit's kind.
    virtual bool IsValidNumber() = 0;
    // Links the provider (null unlinks); the derived edits install the matching validator.
    virtual void SetErrorProvider(VYRControls::ErrorProvider* provider);

    // With a provider: hides it with empty texts when the text is a valid number that the
    // validator accepts, else has the validator report (its Error, with no owner window).
    void CheckInput();

protected:
    LRESULT EvChar(WPARAM key, LPARAM data);
    LRESULT EvChildInvalid(WPARAM, LPARAM);

    VYRControls::ErrorProvider* mErrorProvider = nullptr;

    DECLARE_RESPONSE_TABLE(ValidatingEdit);
};
