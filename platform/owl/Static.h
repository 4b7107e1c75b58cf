// OWL's static text control.
#pragma once

#include "platform/owl/Control.h"

#include <string>

namespace owl {

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module = nullptr);
    TStatic(TWindow* parent, int resourceId, TModule* module = nullptr);

    void SetText(LPCWSTR text) { SetCaption(text); }
    std::u16string GetText() const { return GetWindowText(); }
    void Clear() { SetCaption(u""); }

protected:
    LPCWSTR GetClassName() const override;
    // An object of exactly this class: a derived class may answer messages.
    bool AddsNoHandling() const override;
};

} // namespace owl
