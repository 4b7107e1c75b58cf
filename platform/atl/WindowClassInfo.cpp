/*
 * Describes a window class at construction, registers it on demand and unregisters it at
 * destruction; a non-zero m_atom marks the time between.
 */
#include "platform/atl/WindowClassInfo.h"

#include "platform/win32/Library.h"

#include <cstdint>

namespace ATL {

CWndClassInfo::CWndClassInfo(LPCWSTR className, UINT style, HBRUSH background) noexcept
{
    m_wc.cbSize = sizeof(m_wc);
    m_wc.style = style;
    m_wc.hbrBackground = background;
    if (className == nullptr) {
        constexpr char16_t kDigits[] = u"0123456789ABCDEF";
        const auto address = reinterpret_cast<std::uintptr_t>(this);
        WCHAR* out = mAutoName;
        for (const char16_t c : u"ATL:")
            if (c != 0)
                *out++ = c;
        // Highest digit first: with 4-byte pointers the shift runs from 28 down to 0, giving eight
        // digits with leading zeros kept.
        for (int shift = static_cast<int>(8 * sizeof(void*)) - 4; shift >= 0; shift -= 4)
            *out++ = kDigits[(address >> shift) & 0xF];
        *out = 0;
        className = mAutoName;
    }
    m_wc.lpszClassName = className;
}

CWndClassInfo::~CWndClassInfo()
{
    // Windows of the class still open keep it; they are the image's leak, not ours to break.
    if (m_atom != 0)
        UnregisterClassW(m_wc.lpszClassName, m_wc.hInstance);
}

ATOM CWndClassInfo::Register(WNDPROC procedure)
{
    // Once the class is registered, a different procedure passed here has no effect.
    if (m_atom != 0)
        return m_atom;
    HMODULE image = nullptr;
    // The procedure's address finds its image even inside a DLL; with the reference count
    // unchanged, no FreeLibrary is owed.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(procedure), &image))
        return 0;
    m_wc.hInstance = image;
    m_wc.lpfnWndProc = procedure;
    m_atom = RegisterClassExW(&m_wc);
    return m_atom;
}

} // namespace ATL
