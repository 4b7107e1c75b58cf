// The host's progress window, as the sub-panes show a long step through it:
//
//   ComPtr<IKymoProgress> progress = CreateHostProgress(u"Open All", u"", u"");
//   ShowPercent(progress.Get(), 25, shown); // "25 %" with the button "Stop"
#pragma once

#include "host/api/IKymoProgress.h"
#include "platform/com/ComPtr.h"

namespace KymoRecurra {

// A new progress window of the host with its title, text and button text; null when the host
// has none to give.
ComPtr<IKymoProgress> CreateHostProgress(const char16_t* title, const char16_t* text, const char16_t* buttonText);

// Shows `percent` as "N %" with the button text "Stop" when it differs from `shown`, which
// then holds it. Answers whether the user pressed the window's button; a null window shows
// nothing and answers false.
bool ShowPercent(IKymoProgress* progress, int percent, int& shown);

} // namespace KymoRecurra
