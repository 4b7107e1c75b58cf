// Window traits: the styles a window implementation is created with when its caller gives none.
#pragma once

#include "platform/win32/Window.h"

namespace ATL {

template <DWORD tStyle = 0, DWORD tExStyle = 0> class CWinTraits {
public:
    // The caller's style wins when it gives one.
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? tStyle : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? tExStyle : exStyle; }
};

using CControlWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;
using CFrameWinTraits = CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;
using CNullTraits = CWinTraits<0, 0>;

} // namespace ATL
