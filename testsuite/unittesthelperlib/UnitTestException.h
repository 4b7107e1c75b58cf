// What a failed check of a self-test throws: the failure text, read from the object rather than
// through what(). Copies share the text.
#pragma once

#include "base/String.h"

#include <exception>

class UnitTestException : public std::exception {
public:
    explicit UnitTestException(VYR::String text) noexcept : mText(std::move(text)) {}

    const VYR::String& Text() const noexcept { return mText; }

private:
    VYR::String mText;
};
