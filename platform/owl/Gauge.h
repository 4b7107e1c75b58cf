// OWL's gauge: a progress bar with a range and a value, made by the object or bound to a
// progress bar of a dialog template. The window draws itself; Paint draws OWL's own look of
// it (a sunken frame, the part up to the value in the highlight colour on the face), for
// derived classes that paint the bar themselves.
#pragma once

#include "platform/owl/Control.h"
#include "platform/owl/DC.h"

namespace owl {

class TGauge : public TControl {
public:
    TGauge(TWindow* parent, int id, int x, int y, int width, int height, TModule* module = nullptr);
    TGauge(TWindow* parent, int resourceId, TModule* module = nullptr);

    // A range whose end is not above its start is taken as start to start + 1.
    void SetRange(int minimum, int maximum);
    void GetRange(int& minimum, int& maximum) const noexcept;
    // Clamped into the range.
    void SetValue(int value);
    int GetValue() const noexcept { return mValue; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;

protected:
    void SetupWindow() override;
    LPCWSTR GetClassName() const override;
    // An object of exactly this class: a derived class may answer messages.
    bool AddsNoHandling() const override;

private:
    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
};

} // namespace owl
