// A reference that work on the event queue holds on a host object: let go of as soon as the
// work has run (outside the queue's lock), or when the queue drops the work unrun.
#pragma once

#include <memory>

namespace Kymorex {

template <class Object> class HeldReference {
public:
    explicit HeldReference(Object* object) : mObject(object) { mObject->AddRef(); }
    ~HeldReference() { Reset(); }
    HeldReference(const HeldReference&) = delete;
    HeldReference& operator=(const HeldReference&) = delete;

    Object* Get() const { return mObject; }
    void Reset()
    {
        Object* object = mObject;
        mObject = nullptr;
        if (object != nullptr)
            object->Release();
    }

private:
    Object* mObject;
};

// Queue work must be copyable; its copies share the one reference.
template <class Object> std::shared_ptr<HeldReference<Object>> HoldForQueue(Object* object)
{
    return std::make_shared<HeldReference<Object>>(object);
}

} // namespace Kymorex
