// The base library's exception: an HRESULT-style code and a message.
#pragma once

#include "base/String.h"

#include <exception>

class XVYR : public std::exception {
public:
    // Code of an exception built from a message text.
    static constexpr HRESULT kMessageCode = MakeHResult(0xA0048210u);

    explicit XVYR(HRESULT code);
    explicit XVYR(const VYR::String& message);
    ~XVYR() override;

    // The message's 8-bit text, made at construction so that reporting cannot fail.
    const char* what() const noexcept override;
    virtual VYR::String GetMessage() const;
    HRESULT GetCode() const noexcept { return code_; }

private:
    HRESULT code_;
    VYR::String message_;
    // A private copy of the message whose representation holds the 8-bit text; copies of the
    // exception share it and nobody writes it, so the text stays valid and what() never allocates.
    VYR::String narrow_;
};
