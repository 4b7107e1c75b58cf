// OWL's combo box: the object of a "ComboBox" window, made by the object or bound to a combo
// box of a dialog template. It answers the list box's item functions with the combo box's
// messages (CB_ERR, -1, for an index that names no item). The text limit, when not 0, is set
// once the window exists; it bounds what the user types into a drop-down.
#pragma once

#include "platform/owl/ListBox.h"
#include "platform/win32/ComboBox.h"

namespace owl {

class TComboBox : public TListBox {
public:
    // `style` is CBS_DROPDOWN, CBS_DROPDOWNLIST or CBS_SIMPLE with any other CBS_ bits; the
    // height is that of the field with its dropped list.
    TComboBox(TWindow* parent, int id, int x, int y, int width, int height, DWORD style, UINT textLimit,
              TModule* module = nullptr);
    TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    int AddString(LPCWSTR text) override;
    int InsertString(LPCWSTR text, int index) override;
    int DeleteString(int index) override;
    void ClearList() override;
    int GetCount() const override;
    int GetSelIndex() const override;
    int SetSelIndex(int index) override;
    int FindString(LPCWSTR text, int startIndex = -1) const override;
    int FindExactString(LPCWSTR text, int startIndex = -1) const override;
    int SetSelString(LPCWSTR text, int startIndex = -1) override;
    int GetString(LPWSTR buffer, int index) const override;
    int GetStringLen(int index) const override;
    using TListBox::GetString;
    LRESULT GetItemData(int index) const override;
    int SetItemData(int index, LPARAM data) override;
    // Index -1 is the selection field.
    int GetItemHeight(int index = 0) const override;
    int SetItemHeight(int index, int height) override;

    UINT GetTextLimit() const noexcept { return mTextLimit; }
    void SetTextLimit(UINT limit);
    // The field's text: the selected item's in a drop-down list.
    int GetTextLen() const;
    std::u16string GetText() const;
    // Selects the item of that text when there is one; otherwise a drop-down shows the text
    // and a drop-down list clears its selection.
    void SetText(LPCWSTR text);
    void Clear() { SetText(u""); }

    void ShowList(bool show = true);
    void HideList() { ShowList(false); }
    bool GetDroppedState() const;

protected:
    void SetupWindow() override;
    LPCWSTR GetClassName() const override;

private:
    UINT mTextLimit;
};

} // namespace owl
