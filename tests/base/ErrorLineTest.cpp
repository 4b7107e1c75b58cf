// The error line's default sink: UTF-8 on the standard error stream.
#include "base/ErrorLine.h"

#include "base/XVYR.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorLine, DefaultSinkWritesUtf8ToStandardError)
{
    VYR::ErrorLineSink previous = VYR::SetErrorLineSink(nullptr);
    testing::internal::CaptureStderr();
    XVYR error(VYR::String(u"Fehler \u00E9 \u20AC"));
    VYR::WriteErrorLine(u"second");
    const std::string written = testing::internal::GetCapturedStderr();
    VYR::SetErrorLineSink(previous);
    EXPECT_EQ(written, "VYRBOOTLOG: XVYR: Fehler \xC3\xA9 \xE2\x82\xAC\nVYRBOOTLOG: second\n");
}

} // namespace
