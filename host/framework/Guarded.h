// Runs the work of a host interface method so that no exception reaches the caller: a COM
// caller only understands the HRESULT.
#pragma once

#include "platform/win32/HResult.h"

#include <new>
#include <utility>

namespace Hox {

template <typename Work> HRESULT Guarded(Work&& work) noexcept
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace Hox
