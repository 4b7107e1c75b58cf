// The text of a failed check: the source file's name, ", Line " and the line, then
// " [expression]" when there is an expression text and ", [message]" when there is a message:
//     RecurraUnitTests.cpp, Line 141 [hr==S_OK || hr==S_FALSE], [Bad HResult from Next.]
// The file's name is what follows the path's last backslash (the whole path without one); the
// narrow texts are UTF-8.
#pragma once

#include "base/String.h"

VYR::String FormatTestFailure(const char* expression, const char* sourcePath, int line, const VYR::String& message);
