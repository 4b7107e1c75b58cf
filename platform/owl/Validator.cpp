/*
 * Gives the neutral answers that derived validators override. Valid ties them together: it runs
 * the virtual IsValid and calls the virtual Error only when that fails.
 */
#include "platform/owl/Validator.h"

#include "platform/owl/Window.h"
#include "platform/win32/MessageBox.h"

namespace owl {

void TValidator::Error(TWindow* /*owner*/) {}

bool TValidator::IsValidInput(LPWSTR /*input*/, bool /*suppressFill*/)
{
    return true;
}

bool TValidator::IsValid(LPCWSTR /*input*/)
{
    return true;
}

UINT TValidator::Transfer(LPWSTR /*text*/, void* /*buffer*/, TTransferDirection /*direction*/)
{
    return 0;
}

int TValidator::Adjust(std::u16string& /*text*/, UINT& /*begin*/, UINT& /*end*/, int /*amount*/)
{
    return 0;
}

bool TValidator::Valid(LPCWSTR input, TWindow* owner)
{
    // Null is judged as the empty text, so an IsValid override called from here never receives
    // null.
    if (IsValid(input != nullptr ? input : u""))
        return true;
    Error(owner);
    return false;
}

void TValidator::ShowMessage(TWindow* owner, const std::u16string& text)
{
    ::MessageBoxW(owner != nullptr ? owner->GetHandle() : nullptr, text.c_str(), nullptr, MB_ICONERROR | MB_OK);
}

} // namespace owl
