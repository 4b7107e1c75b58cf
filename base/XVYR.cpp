/*
 * Turns an HRESULT or a given text into an exception message, writes it as an error line at
 * construction and answers it from what() as 8-bit text. Maker codes are looked up in a table of
 * host string ids; other codes go to the system's message texts. mNarrow owns the bytes that
 * what() returns, so it is replaced only when the text changes.
 */
#include "base/XVYR.h"

#include "base/ErrorLine.h"
#include "hostclient/LoadResourceString.h"
#include "platform/win32/FormatMessage.h"
#include "platform/win32/Resource.h"

#include <array>
#include <string>

namespace {

constexpr DWORD kOldStorageCode = 0x80030105u; // STG_E_OLDDLL
constexpr DWORD kNewerVersionCode = 0xA0048205u;
constexpr DWORD kMakerBase = 0x8200u;
constexpr DWORD kFacilityWin32 = 7;
// FormatMessageW's size, in characters, for the system's text.
constexpr DWORD kSystemTextSize = 510;
constexpr DWORD kUserDefaultLanguage = MAKELANGID(0, 1); // neutral, default sublanguage

// Host string ids for the maker codes 0xA0048200 + i; 0: no text.
constexpr std::array<UINT, 31> kMessageTable = {
    57345, 57346, 57347, 57348, 57349, 57349, 57352, 57350, 57351, 57354, // 0-9
    0,     0,     0,     0,     0,     0,     0,     0,                   // 10-17
    57358,                                                                // 18
    0,     0,     0,     0,     0,     0,     0,                          // 19-25
    57359, 57360, 0,     57361, 0,                                        // 26-30
};

bool IsMakerCode(DWORD code)
{
    // The first mask wants facility 4, the second the customer bit and bit 15. 0xA0048205 passes
    // both; the severity bit is not tested.
    return (code & 0x1FFF0000u) == 0x00040000u && (code & 0x20008000u) == 0x20008000u;
}

VYR::String NarrowHolder(const VYR::String& message)
{
    VYR::String holder(message);
    holder.ToNarrow();
    return holder;
}

} // namespace

XVYR::XVYR(HRESULT code) : mCode(code), mMessage(MessageFromCode(code)), mNarrow(NarrowHolder(mMessage))
{
    WriteLine();
}

XVYR::XVYR(const VYR::String& message) : mCode(kMessageCode), mMessage(message), mNarrow(NarrowHolder(mMessage))
{
    WriteLine();
}

XVYR::~XVYR() = default;

void XVYR::WriteLine() const noexcept
{
    // Failing to build or write the line must not stop the exception itself from being
    // constructed.
    try {
        std::u16string text = u"XVYR: ";
        text.append(mMessage.View());
        VYR::WriteErrorLine(text);
    } catch (...) {
    }
}

const char* XVYR::what() const noexcept
{
    try {
        VYR::String current = GetMessage();
        // The same interface pointer means the same representation, which spares the text
        // comparison.
        if (current.Interface() != mMessage.Interface()) {
            // Only a changed text needs a new 8-bit copy; the old one stays valid otherwise.
            if (!(current == mNarrow))
                mNarrow = NarrowHolder(current);
            mMessage = current;
        }
    } catch (...) {
        // Keep the last text that could be made.
    }
    // The pointer belongs to mNarrow and holds until a later call replaces that string.
    const char* text = mNarrow.Rep()->narrowCopy;
    return text != nullptr ? text : "";
}

VYR::String XVYR::GetMessage() const
{
    return mMessage;
}

VYR::String XVYR::MessageFromCode(HRESULT code)
{
    auto bits = static_cast<DWORD>(code);
    // The old-storage code shares the newer-version message: 0xA0048205 is index 5 of the table,
    // string 57349.
    if (bits == kOldStorageCode)
        bits = kNewerVersionCode;
    if (IsMakerCode(bits))
        return MessageFromTable(static_cast<HRESULT>(bits));

    // A wrapped Win32 error is looked up by its plain number: 0x80070005 asks for 5. Other codes
    // are asked for whole.
    const DWORD asked = ((bits >> 16) & 0x1FFFu) == kFacilityWin32 ? (bits & 0xFFFFu) : bits;
    WCHAR buffer[kSystemTextSize + 1] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, asked,
                                  kUserDefaultLanguage, buffer, kSystemTextSize, nullptr);
    if (length > kSystemTextSize)
        length = 0;
    if (length > 1) {
        // System texts usually end in a line break, which is dropped before the full stop is
        // checked. The buffer has one unit more than kSystemTextSize, so the added stop fits even
        // after 510 characters.
        while (length > 0 && (buffer[length - 1] == u'\n' || buffer[length - 1] == u'\r'))
            --length;
        if (length > 0 && buffer[length - 1] != u'.')
            buffer[length++] = u'.';
    }
    return VYR::String(buffer, static_cast<std::ptrdiff_t>(length));
}

VYR::String XVYR::MessageFromTable(HRESULT code)
{
    const auto bits = static_cast<DWORD>(code);
    // These three codes, table indices 15 to 17, have no text.
    if (bits == 0xA0048210u || bits == 0xA0048211u || bits == 0xA004820Fu || !IsMakerCode(bits))
        return VYR::String();
    // A maker code's low word may lie below the table (0x8000 to 0x81FF) as well as above it.
    const DWORD low = bits & 0xFFFFu;
    // The lower bound is tested first because the unsigned subtraction would wrap below it. The
    // last valid low word is 0x821E, index 30.
    if (low < kMakerBase || low - kMakerBase >= kMessageTable.size())
        return VYR::String();
    const UINT id = kMessageTable[low - kMakerBase];
    VYR::String message;
    if (id != 0)
        LoadResourceString(message, nullptr, id, true);
    return message;
}
