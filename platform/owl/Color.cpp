/*
 * Defines the shared colour constants. The plain ones are compile-time values, but those made by
 * TColor::System are filled in at run time during static initialisation. An initialiser of a
 * static object in another source file may run earlier and still find them 0, which is black.
 */
#include "platform/owl/Color.h"

namespace owl {

// The system colours are fixed here (no colour scheme to follow), so they are read once.
const TColor TColor::Black(0, 0, 0);
const TColor TColor::White(255, 255, 255);
const TColor TColor::LtGray(192, 192, 192);
const TColor TColor::Gray(128, 128, 128);
const TColor TColor::Sys3dFace = TColor::System(COLOR_3DFACE);
const TColor TColor::Sys3dShadow = TColor::System(COLOR_3DSHADOW);
const TColor TColor::Sys3dHilight = TColor::System(COLOR_3DHILIGHT);
const TColor TColor::Sys3dDkShadow = TColor::System(COLOR_3DDKSHADOW);
const TColor TColor::SysWindow = TColor::System(COLOR_WINDOW);
const TColor TColor::SysWindowText = TColor::System(COLOR_WINDOWTEXT);
const TColor TColor::SysBtnText = TColor::System(COLOR_BTNTEXT);
const TColor TColor::SysGrayText = TColor::System(COLOR_GRAYTEXT);
const TColor TColor::SysInfoBk = TColor::System(COLOR_INFOBK);
const TColor TColor::SysInfoText = TColor::System(COLOR_INFOTEXT);
const TColor TColor::SysHighlight = TColor::System(COLOR_HIGHLIGHT);

} // namespace owl
