// A small exception with an 8-bit message, raised by the base library for impossible sizes.
#pragma once

#include <exception>
#include <string>
#include <utility>

class xmsg : public std::exception {
public:
    explicit xmsg(std::string message) : mMessage(std::move(message)) {}
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMessage;
};
