// A reference that work on the event queue holds on a host object: let go of as soon as the
// work has run (outside the queue's lock, by Reset), or when the queue drops the work unrun.
#pragma once

#include "platform/com/ComPtr.h"

#include <memory>

namespace Kymorex {

// Queue work must be copyable; its copies share the one reference.
template <class Object> std::shared_ptr<ComPtr<Object>> HoldForQueue(Object* object)
{
    return std::make_shared<ComPtr<Object>>(ComPtr<Object>::Share(object));
}

} // namespace Kymorex
