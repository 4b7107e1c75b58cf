// Whether a window tree draws as its kept picture, RECURRA_TEST_PICTURES/<name>.png, for test
// programs that keep pictures:
//
//   EXPECT_TRUE(DrawsAsPicture(dialog, "pickers"));
//
// On a difference the drawing is written as <name>-drawn.png for a person to look at.
#pragma once

#include "platform/gdi/PictureComparison.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <string>

inline testing::AssertionResult DrawsAsPicture(HWND window, const std::string& name)
{
    PlatformWindows::WindowPicture picture;
    std::string error;
    if (!PlatformWindows::SnapshotWindow(window, picture, error))
        return testing::AssertionFailure() << error;
    std::string difference;
    if (!MatchesPicture(picture.View(), std::string(RECURRA_TEST_PICTURES) + "/" + name + ".png", name + "-drawn.png",
                        difference))
        return testing::AssertionFailure() << difference;
    return testing::AssertionSuccess();
}
