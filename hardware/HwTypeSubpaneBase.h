// The base of the hardware types' settings sub-panes. A hardware type owns the sub-pane it
// built for the settings dialog and deletes it through this base.
#pragma once

namespace KymoRecurra {

class HwTypeSubpaneBase {
public:
    HwTypeSubpaneBase() = default;
    HwTypeSubpaneBase(const HwTypeSubpaneBase&) = delete;
    HwTypeSubpaneBase& operator=(const HwTypeSubpaneBase&) = delete;
    virtual ~HwTypeSubpaneBase() = default;
};

} // namespace KymoRecurra
