/*
 * Replaces the separators of NoThousandsSep with the first characters of the Windows ones, where
 * those exist.
 */
#include "base/CRTBug_UserRadix_NoThousandsSep.h"

#include "base/LocaleInfo.h"
#include "platform/win32/CodePage.h"

CRTBug_UserRadix_NoThousandsSep::CRTBug_UserRadix_NoThousandsSep(const char* name, const LocaleInfo& settings,
                                                                 std::size_t refs)
    : NoThousandsSep(name, refs)
{
    if (settings.mDecimalSeparatorA[0] != '\0')
        mDecimalPoint = settings.mDecimalSeparatorA[0];
    char thousands = 0;
    // The separator is taken only if it converts to a single byte; otherwise the earlier value
    // stays.
    if (settings.mThousandsSeparator[0] != 0 &&
        WideCharToMultiByte(CP_ACP, 0, settings.mThousandsSeparator, 1, &thousands, 1, nullptr, nullptr) == 1)
        mThousandsSep = thousands;
}
