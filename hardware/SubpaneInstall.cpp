/*
 * Swaps one settings sub-pane for another through a single owning pointer, so a failure leaves the
 * caller an empty pointer and not a half-made pane.
 */
#include "hardware/SubpaneInstall.h"

#include "platform/win32/Window.h"

#include <utility>

namespace KymoRecurra {

HRESULT InstallSubpane(std::unique_ptr<HwTypeSubpaneBase>& current, std::unique_ptr<HwTypeSubpaneBase> next,
                       const RECT& place)
{
    std::unique_ptr<HwTypeSubpaneBase> previous = std::exchange(current, std::move(next));
    previous.reset();
    // A null `next` fails too, after the old pane is gone.
    if (!current || !current->Create()) {
        current.reset();
        return E_FAIL;
    }
    current->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                          SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    return S_OK;
}

} // namespace KymoRecurra
