// Making a hardware type's new settings sub-pane its current one.
#pragma once

#include "hardware/HwTypeSubpaneBase.h"

#include <memory>

namespace KymoRecurra {

// `next` goes into `current` first and the sub-pane before it is deleted after that; then the
// window of `next` is made and moved, without repainting, to `place` in the parent's client
// coordinates. E_FAIL, with no sub-pane left in `current`, when the window cannot be made.
HRESULT InstallSubpane(std::unique_ptr<HwTypeSubpaneBase>& current, std::unique_ptr<HwTypeSubpaneBase> next,
                       const RECT& place);

} // namespace KymoRecurra
