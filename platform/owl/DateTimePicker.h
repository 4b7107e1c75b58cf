// OWL's date-time picker: made by the object (add DTS_TIMEFORMAT to Attr.Style for a time) or
// bound to a picker of a dialog template. Its calls go to the window, so they answer false
// (and GetTime a zero time) until the window exists.
#pragma once

#include "platform/owl/Control.h"
#include "platform/win32/Clock.h"

#include <string>

namespace owl {

class TDateTimePicker : public TControl {
public:
    TDateTimePicker(TWindow* parent, int id, int x, int y, int width, int height, TModule* module = nullptr);
    TDateTimePicker(TWindow* parent, int resourceId, TModule* module = nullptr);

    // A picture of fields such as u"HH:mm"; null for the style's own from the user's locale.
    bool SetFormat(LPCWSTR format);
    // False, keeping the time shown, for a time that is no real date from 1752-09-14 to
    // 9999-12-31.
    bool SetTime(const SYSTEMTIME& time);
    SYSTEMTIME GetTime() const;
    // What the picker shows.
    std::u16string GetText() const { return GetWindowText(); }

protected:
    LPCWSTR GetClassName() const override;
};

} // namespace owl
