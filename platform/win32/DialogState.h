// What the dialog manager keeps for each dialog beyond its DLGPROC and DWLP_ values, and the
// creation that the modeless and modal functions share. Not for use outside platform/win32.
#pragma once

#include "platform/win32/Dialog.h"

#include <cstddef>

namespace DialogState {

// The fixed base units: pixels of 4 horizontal and 8 vertical dialog units.
inline constexpr LONG kBaseUnitX = 6;
inline constexpr LONG kBaseUnitY = 13;

// Kept in the dialog class's extra bytes after the DWLP_ values, so that a window removed
// without messages leaves nothing behind.
struct State {
    WPARAM font = 0;
    bool ownsFont = false; // made from the template, deleted with the dialog
    bool modal = false;
    bool ended = false; // EndDialog was called
    bool hasDefaultId = false;
    WORD defaultId = 0;
    INT_PTR result = 0;
};

inline constexpr int kStateSlot = DLGWINDOWEXTRA;
inline constexpr int kStateSlots = 3; // font, flags with the default id, result
inline constexpr int kClassExtra = DLGWINDOWEXTRA + kStateSlots * static_cast<int>(sizeof(LONG_PTR));

// False for a window that is not a dialog.
bool Read(HWND dialog, State& state);
void Write(HWND dialog, const State& state);

// Dialog units to pixels.
RECT ToPixels(const RECT& units);

// A size for a caller's template whose end nobody gives: as large as a template can be.
inline constexpr std::size_t kUnknownTemplateSize = 0x100000;

// The template of type RT_DIALOG; false, with the reason kept, when the module has none.
bool FindByName(HINSTANCE instance, LPCWSTR name, const void*& data, std::size_t& size);

// Reads at most `size` bytes of the template. Null on failure, with the reason kept for
// PlatformDialogs::LastCreationError.
HWND Create(HINSTANCE instance, const void* data, std::size_t size, HWND parent, DLGPROC procedure, LPARAM param,
            bool modal);

} // namespace DialogState
