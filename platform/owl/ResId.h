// A resource named by an integer id or by a text, as OWL's windows take their templates.
#pragma once

#include "platform/win32/Resource.h"

namespace owl {

class TResId {
public:
    constexpr TResId() noexcept = default;
    TResId(int id) noexcept : mName(MAKEINTRESOURCEW(static_cast<WORD>(id))) {}
    constexpr TResId(LPCWSTR name) noexcept : mName(name) {}

    // Null for none.
    LPCWSTR GetPointerRepresentation() const noexcept { return mName; }
    operator LPCWSTR() const noexcept { return mName; }
    bool IsInt() const noexcept { return IS_INTRESOURCE(mName); }

private:
    LPCWSTR mName = nullptr;
};

} // namespace owl
