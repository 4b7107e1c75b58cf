// How both range validators report in an error marker instead of a message box.
#pragma once

#include "platform/win32/WinTypes.h"

namespace VYRControls {

class ErrorProvider;

// Sets the marker's title to "Value Out of Range" and its content to "Enter a value between
// <minimum> and <maximum>.", then shows it.
void ShowRangeError(ErrorProvider& marker, LONG minimum, LONG maximum);
void ShowRangeError(ErrorProvider& marker, double minimum, double maximum);

} // namespace VYRControls
