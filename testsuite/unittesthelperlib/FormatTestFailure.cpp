/*
 * Composes the one-line text of a failed check, leaving out the parts that are empty.
 */
#include "testsuite/unittesthelperlib/FormatTestFailure.h"

#include <cstring>
#include <string>

VYR::String FormatTestFailure(const char* expression, const char* sourcePath, int line, const VYR::String& message)
{
    const char* path = sourcePath != nullptr ? sourcePath : "";
    const char* name = std::strrchr(path, '\\');
    VYR::String text(name != nullptr ? name + 1 : path, VYR::String::kFromUtf8);
    text.Append(VYR::String((", Line " + std::to_string(line)).c_str(), VYR::String::kFromUtf8));
    if (expression != nullptr && *expression != '\0') {
        text.Append(u" [");
        text.Append(VYR::String(expression, VYR::String::kFromUtf8));
        text.Append(u"]");
    }
    if (!message.IsEmpty()) {
        text.Append(u", [");
        text.Append(message);
        text.Append(u"]");
    }
    return text;
}
