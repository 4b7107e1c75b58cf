/*
 * Lists the built-in window classes in one fixed table, giving for each its name, its window
 * procedure and the extra bytes that procedure needs. Two of the names share the list box
 * procedure.
 */
#include "platform/win32/BuiltInControls.h"

#include "platform/win32/DateTimePicker.h"
#include "platform/win32/DateTimePickerControl.h"
#include "platform/win32/DialogState.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/ListBoxInternals.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/UpDownControl.h"
#include "platform/win32/WindowClass.h"

#include <array>

namespace BuiltInControls {

std::span<const ClassInfo> Classes()
{
    // Static, because the span returned only points at the table; a local array would be gone by
    // the time the caller reads it.
    static constexpr std::array<ClassInfo, 10> classes = {{
        {WC_STATICW, StaticProcedure, kStaticExtra},
        {WC_BUTTONW, ButtonProcedure, kButtonExtra},
        {PROGRESS_CLASSW, ProgressProcedure, kProgressExtra},
        {UPDOWN_CLASSW, UpDownProcedure, kUpDownExtra},
        {DATETIMEPICK_CLASSW, DateTimePickerProcedure, kDateTimePickerExtra},
        {WC_DIALOG, DefDlgProcW, DialogState::kClassExtra},
        {WC_EDITW, EditProcedure, kEditExtra},
        {WC_LISTBOXW, ListBoxProcedure, kListBoxExtra},
        {kComboListClass, ListBoxProcedure, kListBoxExtra},
        {WC_COMBOBOXW, ComboBoxProcedure, kComboBoxExtra},
    }};
    return classes;
}

} // namespace BuiltInControls
