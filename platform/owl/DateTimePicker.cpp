/*
 * Passes the format and time to the system's date-time control as messages, after a check that the
 * window exists.
 */
#include "platform/owl/DateTimePicker.h"

#include "platform/win32/DateTimePicker.h"
#include "platform/win32/Window.h"

namespace owl {

TDateTimePicker::TDateTimePicker(TWindow* parent, int id, int x, int y, int width, int height, TModule* module)
    : TControl(parent, id, nullptr, x, y, width, height, module)
{
}

TDateTimePicker::TDateTimePicker(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
}

LPCWSTR TDateTimePicker::GetClassName() const
{
    return DATETIMEPICK_CLASSW;
}

bool TDateTimePicker::SetFormat(LPCWSTR format)
{
    return GetHandle() != nullptr && SendMessage(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format)) != FALSE;
}

bool TDateTimePicker::SetTime(const SYSTEMTIME& time)
{
    // GDT_VALID says that a time is supplied; the control's answer, zero on failure, becomes the
    // bool.
    return GetHandle() != nullptr &&
           SendMessage(DTM_SETSYSTEMTIME, static_cast<WPARAM>(GDT_VALID), reinterpret_cast<LPARAM>(&time)) != FALSE;
}

SYSTEMTIME TDateTimePicker::GetTime() const
{
    // Zeroed first, so that without a window the answer is still a defined value.
    SYSTEMTIME time{};
    if (GetHandle() != nullptr)
        ::SendMessageW(GetHandle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    return time;
}

} // namespace owl
