// Each locale test starts from the default regional settings and an unswitched run time, and
// leaves them so, since the switch changes every later stream of the process.
#pragma once

#include "base/LocaleInfo.h"
#include "base/String.h"
#include "hostclient/LoadResourceString.h"
#include "platform/win32/Locale.h"
#include "platform/win32/ModalScript.h"
#include "tests/support/CommaProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override { Restore(); }
    void TearDown() override
    {
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        Restore();
    }

    static void UseProfile(const UserLocaleProfile& profile) { SetUserLocaleProfile(profile); }

    static std::u16string HostString(UINT id)
    {
        VYR::String text;
        LoadResourceString(text, nullptr, id, true);
        return std::u16string(text.View());
    }

    // A user locale name that the standard library cannot load.
    static void UseUnknownUserLocaleName() { setenv("LC_ALL", "xx_XX.no-such-locale", 1); }

private:
    static void Restore()
    {
        // A user locale name that the library knows, whatever the environment holds.
        setenv("LC_ALL", "C", 1);
        LocaleInfo::ResetForTesting();
        ResetUserLocaleProfile();
        ModalScript::Reset();
    }
};
