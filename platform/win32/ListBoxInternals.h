// What the list box, the combo box and their painting share: the procedures, the class of a
// combo box's dropped list, the messages between the two, and the list's geometry.
// Not for use outside platform/win32.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/ComboBox.h"
#include "platform/win32/WinTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace BuiltInControls {

// Each window's state object, owned here rather than by its window: the window table can be
// wiped without a message to anyone (tests that start from an empty desktop), and a state owned
// here is then freed when its handle comes back; the table itself lives to the end.
template <class State> class ControlStates {
public:
    // A new state for the window, in place of one left from a window of the same handle.
    static State* Make(HWND window)
    {
        std::lock_guard guard(Mutex());
        std::unique_ptr<State>& slot = Table()[window];
        slot = std::make_unique<State>();
        return slot.get();
    }
    static void Forget(HWND window)
    {
        std::lock_guard guard(Mutex());
        Table().erase(window);
    }

private:
    static std::unordered_map<HWND, std::unique_ptr<State>>& Table()
    {
        static auto* table = new std::unordered_map<HWND, std::unique_ptr<State>>;
        return *table;
    }
    static std::mutex& Mutex()
    {
        static auto* mutex = new std::mutex;
        return *mutex;
    }
};

LRESULT CALLBACK ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The state object and the font.
inline constexpr int kListBoxExtra = 2 * sizeof(LONG_PTR);
inline constexpr int kComboBoxExtra = 2 * sizeof(LONG_PTR);

// The pop-up list that a combo box drops; made by the combo box, with it as owner and as the
// creation parameter. It lays out and draws its items as a list box does, but takes no focus
// and tells the combo box what the mouse picked.
inline constexpr LPCWSTR kComboListClass = u"ComboLBox";
// To the combo box, from its list: the user released the button on an item (wParam TRUE) or
// pressed it outside the list, or the list lost the mouse (FALSE).
inline constexpr UINT kComboListClosed = 0x01F0;

// Widths of the combo box's button and of a list's scroll bar.
inline constexpr int kScrollWidth = 17;

// The sunken edge that WS_EX_CLIENTEDGE asks for.
inline constexpr DWORD kClientEdgeStyle = 0x00000200;

// Where a list's parts lie, in its client coordinates.
struct ListLayout {
    RECT items{};   // the rows, inside the frame and left of the scroll bar
    RECT scroll{};  // empty without a scroll bar
    int rows = 1;   // how many rows show
    int top = 0;
    int itemHeight = 1;
};

// One paint of a list: the layout, the items' owner for WM_DRAWITEM and the state that shows.
struct ListLook {
    ListLayout layout;
    HWND owner = nullptr;
    UINT ownerId = 0;
    UINT ownerType = 0; // ODT_LISTBOX, ODT_COMBOBOX
    HWND itemWindow = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    bool ownerDrawn = false;
    bool focused = false;
    bool enabled = true;
    int selection = -1;
    int count = 0;
};

// Draws the list (ListBoxPainting.cpp); `text` and `data` read item i.
void PaintList(HWND window, HDC dc, const ListLook& look, std::u16string (*text)(HWND, int),
               ULONG_PTR (*data)(HWND, int));
// Draws a raised box with a triangle pointing down (or up), as scroll bars and the combo
// box's button show them; flat and moved by a pixel when pushed.
void PaintArrowBox(HDC dc, RECT box, bool down, bool pushed, bool enabled);

// What a combo box's field shows in one paint.
struct ComboLook {
    DWORD style = 0;
    bool focused = false;
    bool dropped = false;
    bool enabled = true;
    int selection = -1;
    ULONG_PTR itemData = 0;
    std::u16string text;
};
// Draws the combo box (ComboBoxPainting.cpp) into a context with its font selected.
void PaintComboBox(HWND window, HDC dc, const ComboLook& look);

// The height of a line of the control's font: the font's tmHeight.
int FontLineHeight(HWND control, int fontSlot);

} // namespace BuiltInControls
