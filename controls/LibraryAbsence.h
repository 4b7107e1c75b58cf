// The report of a run-time library that the module does without: one error line per library,
// however often it is asked for, so that a missing library is seen once and never fails silently.
#pragma once

#include <atomic>
#include <string_view>

namespace VYRLinkingUtils {

// Writes the reason and then what follows from it to the error line, the first time `reported`
// is found false.
void ReportLibraryAbsence(std::atomic<bool>& reported, std::string_view reason, std::u16string_view consequence) noexcept;

} // namespace VYRLinkingUtils
