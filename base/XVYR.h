// The base library's exception: an HRESULT-style code and a message. Every exception built
// from a code or a message writes the error line (base/ErrorLine.h); copies do not.
#pragma once

#include "base/String.h"

#include <exception>

class XVYR : public std::exception {
public:
    // Code of an exception built from a message text.
    static constexpr HRESULT kMessageCode = MakeHResult(0xA0048210u);

    // The message is MessageFromCode(code).
    explicit XVYR(HRESULT code);
    // Shares the given string as the message.
    explicit XVYR(const VYR::String& message);
    ~XVYR() override;

    // The 8-bit form (thread's ANSI code page) of GetMessage, so that a derived class may
    // supply another text. Valid while the exception lives, unless a later call finds that
    // GetMessage's text has changed.
    const char* what() const noexcept override;
    virtual VYR::String GetMessage() const;
    HRESULT GetCode() const noexcept { return mCode; }

    // Codes of the maker's range go through the table; others get the system's text, ending
    // in a full stop. Unknown codes give the empty string.
    static VYR::String MessageFromCode(HRESULT code);
    // The host's string for a maker code, or the empty string.
    static VYR::String MessageFromTable(HRESULT code);

private:
    void WriteLine() const noexcept;

    HRESULT mCode;
    mutable VYR::String mMessage;
    // A private copy of the message whose representation holds the 8-bit text; copies of the
    // exception share it and nobody writes it, so what() needs no allocation while the text
    // stays the same.
    mutable VYR::String mNarrow;
};
