#include "ui/RunAfterMessage.h"

#include "platform/win32/EventQueue.h"

namespace KymoRecurra {

DeferredWork RunAfterMessage(std::function<void()> work)
{
    // The loop runs posted work after the message being handled, as a posted message would.
    return EventQueue::Post(std::move(work));
}

void CancelDeferred(DeferredWork work) noexcept
{
    if (work != 0)
        EventQueue::Cancel(work);
}

} // namespace KymoRecurra
