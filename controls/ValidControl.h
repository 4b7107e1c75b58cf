// The mix-in of controls that keep whether their content is valid; the content starts valid.
#pragma once

namespace owl {
class TWindow;
}

class ValidControl {
public:
    explicit ValidControl(owl::TWindow* control) : mControl(control) {}

    owl::TWindow* mControl; // the control's own window object
    bool mValid = true;
};
