/*
 * Checks the whole text after each typed character and passes the outcome to the linked error
 * provider, either by hiding it or through the validator's own report. The same link decides who
 * answers for an invalid text left behind.
 */
#include "controls/ValidatingEdit.h"

#include "controls/ErrorProvider.h"
#include "platform/win32/Window.h"

namespace {

constexpr UINT kTextLimit = 255;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(ValidatingEdit, owl::TEdit)
    EV_MESSAGE(WM_CHAR, EvChar),
    EV_MESSAGE(owl::WM_CHILDINVALID, EvChildInvalid),
END_RESPONSE_TABLE;
// clang-format on

ValidatingEdit::ValidatingEdit(owl::TWindow* parent, int resourceId) : TEdit(parent, resourceId, kTextLimit) {}

void ValidatingEdit::SetErrorProvider(VYRControls::ErrorProvider* provider)
{
    mErrorProvider = provider;
}

void ValidatingEdit::CheckInput()
{
    if (mErrorProvider == nullptr)
        return;
    // The number test comes first, so the validator is asked only about a number; false keeps it
    // from reporting here.
    if (IsValidNumber() && IsValid(false)) {
        mErrorProvider->mTitle = u"";
        mErrorProvider->mContent = u"";
        mErrorProvider->ShowWindow(SW_HIDE);
    } else if (owl::TValidator* validator = GetValidator()) {
        // Without a validator, a bad text leaves the provider unchanged.
        validator->Error(nullptr);
    }
}

LRESULT ValidatingEdit::EvChar(WPARAM key, LPARAM data)
{
    // The edit must take the character first, or the check would see the text before it.
    const LRESULT result = TEdit::EvChar(key, data);
    CheckInput();
    return result;
}

LRESULT ValidatingEdit::EvChildInvalid(WPARAM wParam, LPARAM lParam)
{
    if (mErrorProvider == nullptr)
        return TEdit::EvChildInvalid(wParam, lParam);
    // The provider shows the problem already; the next one left behind may be reported again.
    mValidatorReFocus = false;
    return 0;
}
