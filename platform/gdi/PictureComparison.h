// Comparing a drawing with a picture kept as a PNG file, for tests that draw and look.
//
//   std::string difference;
//   EXPECT_TRUE(MatchesPicture(canvas, "pictures/balloon.png", "balloon-drawn.png", difference)) << difference;
//
// Only the colours count, not the alpha bytes. On a difference the drawing is written to
// `drawnPath`, so that a person can look at both; a missing picture is a difference too,
// and the drawing written is then the picture to keep once it looks right.
#pragma once

#include "platform/gdi/Surface.h"

#include <string>

bool MatchesPicture(const Surface& drawn, const std::string& picturePath, const std::string& drawnPath,
                    std::string& difference);
