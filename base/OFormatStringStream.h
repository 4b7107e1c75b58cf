// A format stream whose result is a VYR::String.
#pragma once

#include "base/OFormatStream.h"
#include "base/StringStreamBuf.h"

namespace VYR {

class OFormatStringStream : public OFormatStream {
public:
    explicit OFormatStringStream(const String& format);
    ~OFormatStringStream() override = default;

    StringStreamBuf* rdbuf() const noexcept { return const_cast<StringStreamBuf*>(&mTarget); }
    // The composed text; empty until the value with the highest number has been inserted.
    String str() { return mTarget.str(); }
    const OLECHAR* c_str() { return mTarget.c_str(); }

private:
    StringStreamBuf mTarget;
};

} // namespace VYR
