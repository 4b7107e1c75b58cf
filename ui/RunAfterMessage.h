// Work that must not run inside a window's own message handler, because it may delete the
// window's object (the settings dialog replaces the panel, a closed panel goes): queued to run
// from the message loop once the message under way has been handled.
#pragma once

#include <cstdint>
#include <functional>

namespace KymoRecurra {

using DeferredWork = std::uint64_t; // 0 names no work

DeferredWork RunAfterMessage(std::function<void()> work);
// Work that has not run yet never runs; nothing for 0 or work that ran.
void CancelDeferred(DeferredWork work) noexcept;

} // namespace KymoRecurra
