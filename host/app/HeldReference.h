// A reference that work on the event queue holds on a host object: let go of when the queue
// destroys the work, which it does outside its lock as soon as the work has run, or when it
// drops the work unrun.
#pragma once

#include "platform/com/ComPtr.h"

namespace Kymorex {

// Each copy of the work holds a reference of its own; the queue moves its work rather than
// copying it, and a reference within the work takes no allocation beside it.
template <class Object> ComPtr<Object> HoldForQueue(Object* object)
{
    return ComPtr<Object>::Share(object);
}

} // namespace Kymorex
