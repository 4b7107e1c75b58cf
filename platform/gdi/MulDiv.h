// a x b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the result does not fit.
#pragma once

#include "platform/win32/WinTypes.h"

int MulDiv(int number, int numerator, int denominator);
