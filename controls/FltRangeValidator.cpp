#include "controls/FltRangeValidator.h"

#include "base/LocaleInfo.h"
#include "base/OFormatStringStream.h"
#include "controls/ValidatorMessages.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

owl::TCharSet RealCharacters()
{
    owl::TCharSet characters(u"-+eE0-9");
    characters += LocaleInfo::Get().mDecimalSeparator[0];
    return characters;
}

double ReadDouble(LPCWSTR text)
{
    return text != nullptr ? wcstod16(text, nullptr) : 0.0;
}

// The window that has the focus, or holds the one that has it: the active window.
HWND ActiveWindow()
{
    HWND window = GetFocus();
    while (window != nullptr && (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_CHILD))
        window = GetParent(window);
    return window;
}

} // namespace

FltRangeValidator::FltRangeValidator(double maximum, double minimum)
    : TFilterValidator(RealCharacters()), mMax(maximum), mMin(minimum)
{
}

void FltRangeValidator::Error(owl::TWindow* /*owner*/)
{
    VYR::OFormatStringStream text(VYRControls::ValidatorMessages::RealRangeFormat());
    text << mMin << mMax;
    // The OWL application here has neither a name nor a main window: the caption is empty and
    // the box is owned by the active window.
    MessageBoxExW(ActiveWindow(), text.c_str(), u"", MB_TASKMODAL | MB_ICONEXCLAMATION, 0);
}

bool FltRangeValidator::IsValid(LPCWSTR input)
{
    if (!TFilterValidator::IsValid(input))
        return false;
    const double value = ReadDouble(input);
    return mMin <= value && value <= mMax;
}

UINT FltRangeValidator::Transfer(LPWSTR text, void* buffer, owl::TTransferDirection direction)
{
    if (!HasOption(owl::voTransfer))
        return 0;
    auto* value = static_cast<double*>(buffer);
    if (direction == owl::TTransferDirection::tdGetData && value != nullptr) {
        *value = ReadDouble(text);
    } else if (direction == owl::TTransferDirection::tdSetData && value != nullptr && text != nullptr) {
        char written[32];
        const int length = std::snprintf(written, sizeof written, "%lg", *value);
        for (int i = 0; i < length && i < static_cast<int>(sizeof written) - 1; ++i)
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(written[i]));
        text[std::min<int>(length, sizeof written - 1)] = u'\0';
    }
    return sizeof(double);
}
