// The option bits and the layout word of a balloon help window.
#pragma once

#include "platform/win32/WinTypes.h"

namespace WTL::BalloonOption {

inline constexpr DWORD kCloseButton = 0x1; // at the top right; a click on it closes
inline constexpr DWORD kInnerShadow = 0x2; // along the balloon's edge
inline constexpr DWORD kTopmost = 0x4;
inline constexpr DWORD kCloseOnClick = 0x8 | 0x10 | 0x20; // any of them: a left press anywhere closes
inline constexpr DWORD kCloseOnMouseMove = 0x200;
inline constexpr DWORD kCloseOnDeactivate = 0x800; // of the application
inline constexpr DWORD kDeleteThisOnClose = 0x1000;
inline constexpr DWORD kShowInstantly = 0x2000;  // no fade in
inline constexpr DWORD kCloseInstantly = 0x4000; // no fade out
inline constexpr DWORD kDoNotShow = 0x8000;      // the window is made but stays hidden
inline constexpr DWORD kStemFollowsShift = 0x10000;
inline constexpr DWORD kKeepOpenInTolerance = 0x20000; // the balloon grown by the tolerance keeps it open
inline constexpr DWORD kClickableLink = 0x40000;
inline constexpr DWORD kKeepOpenRectOnly = 0x80000;

} // namespace WTL::BalloonOption

namespace WTL::BalloonLayout {

inline constexpr DWORD kIconLeft = 0x1;
inline constexpr DWORD kIconRight = 0x2;
// Alignment fields: 1 centred, 2 right, else left.
inline constexpr int kContentAlignShift = 5;
inline constexpr int kTitleAlignShift = 9;
inline constexpr DWORD kAlignMask = 0x3;
inline constexpr DWORD kCloseButtonLeft = 0x1000;
inline constexpr DWORD kCloseButtonRight = 0x2000;
// What every caller passes: icon left, close button right, texts left-aligned.
inline constexpr DWORD kStandard = 0x2111;

} // namespace WTL::BalloonLayout
