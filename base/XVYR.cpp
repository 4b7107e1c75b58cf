#include "base/XVYR.h"

namespace {

VYR::String NarrowHolder(const VYR::String& message)
{
    VYR::String holder(message);
    holder.ToNarrow();
    return holder;
}

} // namespace

XVYR::XVYR(HRESULT code) : code_(code), narrow_(NarrowHolder(message_)) {}

XVYR::XVYR(const VYR::String& message) : code_(kMessageCode), message_(message), narrow_(NarrowHolder(message_)) {}

XVYR::~XVYR() = default;

const char* XVYR::what() const noexcept
{
    const char* text = narrow_.Rep()->narrowCopy;
    return text != nullptr ? text : "";
}

VYR::String XVYR::GetMessage() const
{
    return message_;
}
