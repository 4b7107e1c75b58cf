#include "controls/LibraryAbsence.h"

#include "base/ErrorLine.h"
#include "platform/win32/WideChar.h"

#include <string>

namespace VYRLinkingUtils {

void ReportLibraryAbsence(std::atomic<bool>& reported, std::string_view reason, std::u16string_view consequence) noexcept
{
    if (reported.exchange(true))
        return;
    try {
        std::u16string line = Utf8ToUtf16(reason);
        line += u' ';
        line += consequence;
        VYR::WriteErrorLine(line);
    } catch (...) {
        // No memory for the line: the controls still work without the library.
    }
}

} // namespace VYRLinkingUtils
