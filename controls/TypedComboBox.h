// The typed face of TypedComboBoxBase: each entry carries a value of an enumeration of 32
// bits, such as the hardware type of the settings dialog's list of types.
//
//   TypedComboBox<TSchedHwType> types(this, 1111, 255);
//   types.AddItem(u"Samplix", kHwTypeNone);
//   TSchedHwType chosen;
//   if (types.GetSelected(chosen)) ...
#pragma once

#include "controls/TypedComboBoxBase.h"

#include <type_traits>

namespace VYRControls {

template <class T> class TypedComboBox : public TypedComboBoxBase {
    static_assert(sizeof(T) <= sizeof(ULONG) && (std::is_enum_v<T> || std::is_integral_v<T>),
                  "item values of 32 bits");

public:
    using TypedComboBoxBase::TypedComboBoxBase;

    int AddItem(LPCWSTR text, T value) { return AddValueItem(text, static_cast<ULONG>(value)); }
    bool GetItem(int index, T& value) const
    {
        ULONG stored = 0;
        if (!GetValueAt(index, stored))
            return false;
        value = static_cast<T>(stored);
        return true;
    }
    // False, leaving `value` as it was, when no entry is selected.
    bool GetSelected(T& value) const { return GetItem(GetSelIndex(), value); }
    int Find(T value) const { return FindValue(static_cast<ULONG>(value)); }
    int Select(T value) { return SelectValue(static_cast<ULONG>(value)); }
};

} // namespace VYRControls
