// OWL's list box: the object of a "ListBox" window, made by the object or bound to a list box
// of a dialog template. Indexes are 0-based; a call about an index that names no item answers
// LB_ERR (-1), as the window does. The item functions are virtual: the combo box answers them
// with its own messages.
#pragma once

#include "platform/owl/Control.h"
#include "platform/win32/ListBox.h"

#include <string>

namespace owl {

class TListBox : public TControl {
public:
    // LBS_STANDARD and WS_VSCROLL beside the control styles.
    TListBox(TWindow* parent, int id, int x, int y, int width, int height, TModule* module = nullptr);
    TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);

    // Where the item went (in order of the texts for LBS_SORT).
    virtual int AddString(LPCWSTR text);
    // Before `index`, -1 at the end.
    virtual int InsertString(LPCWSTR text, int index);
    // The number of items left.
    virtual int DeleteString(int index);
    virtual void ClearList();
    virtual int GetCount() const;

    virtual int GetSelIndex() const;
    // -1 clears the selection.
    virtual int SetSelIndex(int index);
    // The first item after `startIndex` (-1: from the first) whose text begins with `text`, or
    // that equals it, ignoring case.
    virtual int FindString(LPCWSTR text, int startIndex = -1) const;
    virtual int FindExactString(LPCWSTR text, int startIndex = -1) const;
    virtual int SetSelString(LPCWSTR text, int startIndex = -1);

    // Copies the text and its terminator into `buffer`, which must hold GetStringLen + 1.
    virtual int GetString(LPWSTR buffer, int index) const;
    virtual int GetStringLen(int index) const;
    // Empty for an index that names no item.
    std::u16string GetString(int index) const;

    virtual LRESULT GetItemData(int index) const;
    virtual int SetItemData(int index, LPARAM data);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    virtual int GetItemHeight(int index = 0) const;
    virtual int SetItemHeight(int index, int height);

protected:
    LPCWSTR GetClassName() const override;

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};

} // namespace owl
