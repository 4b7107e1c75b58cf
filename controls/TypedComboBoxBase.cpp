#include "controls/TypedComboBoxBase.h"

namespace VYRControls {

TypedComboBoxBase::TypedComboBoxBase(owl::TWindow* parent, int resourceId, UINT textLimit, owl::TModule* module)
    : TComboBox(parent, resourceId, textLimit, module)
{
}

int TypedComboBoxBase::AddValueItem(LPCWSTR text, ULONG value)
{
    // The list and the values stay in step: an entry that cannot go in takes no value, and an
    // entry goes at the end, where its value goes.
    if (static_cast<ULONG>(GetCount()) != mItemValues.GetCount())
        return -1;
    const int index = InsertString(text, -1);
    if (index < 0)
        return -1;
    mItemValues.Add(value);
    return index;
}

bool TypedComboBoxBase::GetValueAt(int index, ULONG& value) const
{
    if (index < 0 || static_cast<ULONG>(index) >= mItemValues.GetCount() || index >= GetCount())
        return false;
    value = mItemValues[static_cast<ULONG>(index)];
    return true;
}

bool TypedComboBoxBase::GetSelectedValue(ULONG& value) const
{
    return GetValueAt(GetSelIndex(), value);
}

int TypedComboBoxBase::FindValue(ULONG value) const
{
    const int count = GetCount();
    for (ULONG i = 0; i < mItemValues.GetCount() && static_cast<int>(i) < count; ++i) {
        if (mItemValues[i] == value)
            return static_cast<int>(i);
    }
    return -1;
}

int TypedComboBoxBase::SelectValue(ULONG value)
{
    const int index = FindValue(value);
    SetSelIndex(index);
    return index;
}

void TypedComboBoxBase::ClearList()
{
    TComboBox::ClearList();
    mItemValues.Clear();
}

} // namespace VYRControls
