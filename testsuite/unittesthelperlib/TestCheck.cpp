/*
 * Turns a failed check into a UnitTestException carrying the formatted failure text, so control
 * does not return to the check.
 */
#include "testsuite/unittesthelperlib/TestCheck.h"

#include "testsuite/unittesthelperlib/FormatTestFailure.h"
#include "testsuite/unittesthelperlib/UnitTestException.h"

void FailTestCheck(const char* expression, const char* sourceFile, int line, const VYR::String& message)
{
    throw UnitTestException(FormatTestFailure(expression, sourceFile, line, message));
}
