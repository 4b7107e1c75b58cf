// A combo box that keeps, beside its entries, one 32-bit value per entry in the entries'
// order, so that an entry's meaning depends neither on its place nor on its text. Entries are
// added through AddItem only: each value goes in with its entry, at the end of the list even
// in a sorted combo box, and emptying the list forgets the values.
#pragma once

#include "controls/CArrayCtor.h"
#include "platform/owl/ComboBox.h"

namespace VYRControls {

class TypedComboBoxBase : public owl::TComboBox {
public:
    TypedComboBoxBase(owl::TWindow* parent, int resourceId, UINT textLimit = 0, owl::TModule* module = nullptr);

    // Answers the entry's index; -1, with nothing added, when the list refuses the entry or
    // already holds entries added past this function (their values are unknown).
    int AddValueItem(LPCWSTR text, ULONG value);
    // False for an index that names no entry.
    bool GetValueAt(int index, ULONG& value) const;
    // False when no entry is selected.
    bool GetSelectedValue(ULONG& value) const;
    // The first entry of the value, -1 when none has it.
    int FindValue(ULONG value) const;
    // Selects the first entry of the value, or none when no entry has it; answers the index.
    int SelectValue(ULONG value);

    void ClearList() override;
    const CArrayCtor<ULONG, 1, 1>& GetItemValues() const noexcept { return mItemValues; }

private:
    CArrayCtor<ULONG, 1, 1> mItemValues;
};

} // namespace VYRControls
