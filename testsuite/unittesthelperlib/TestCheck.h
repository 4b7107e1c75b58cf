// The check of the self-tests and their routines: when the condition is false, the test stops
// with a UnitTestException whose text FormatTestFailure makes of the expression text, this file
// and line, and the message. The expression text is given as written in the failure texts that
// testers know, whatever the code's own names are:
//     UT_CHECK(count > 0, "n>0");
//     UT_CHECK_MSG(hr == S_OK || hr == S_FALSE, "hr==S_OK || hr==S_FALSE", u"Bad HResult from Next.");
#pragma once

#include "base/String.h"

[[noreturn]] void FailTestCheck(const char* expression, const char* sourceFile, int line, const VYR::String& message);

#define UT_CHECK_MSG(condition, expressionText, message)                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            FailTestCheck(expressionText, __FILE_NAME__, __LINE__, message);                                           \
    } while (false)

#define UT_CHECK(condition, expressionText) UT_CHECK_MSG(condition, expressionText, VYR::String())
