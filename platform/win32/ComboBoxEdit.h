// The text part of a drop-down combo box (CBS_DROPDOWN, CBS_SIMPLE): an "Edit" child of the
// combo box with id 1001, in the field left of the button. It tells the combo box of its
// changes and focus with the edit's own notifications; the keys that work the list (the up and
// down arrows, Page Up and Down, F4, and Enter and Escape while the list is dropped) it hands
// to the combo box, which answers them as its own. Not for use outside platform/win32.
#pragma once

#include "platform/win32/WinTypes.h"

namespace BuiltInControls {

inline constexpr int kComboEditId = 1001;

// The text part for the combo box; null when it cannot be made.
HWND MakeComboEdit(HWND combo, DWORD comboStyle, HINSTANCE instance);

// Whether the combo box rather than its text part answers this key.
bool IsComboKey(WPARAM key, bool dropped);

} // namespace BuiltInControls
