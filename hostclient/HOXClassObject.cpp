#include "hostclient/HOXClassObject.h"

namespace {

// Constant-initialised, so nodes constructed during static initialisation find it ready.
constinit HOXClassObject* gClassObjectListHead = nullptr;

} // namespace

HOXClassObject::HOXClassObject() : next(gClassObjectListHead)
{
    gClassObjectListHead = this;
}

HOXClassObject::~HOXClassObject()
{
    for (HOXClassObject** link = &gClassObjectListHead; *link != nullptr; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            break;
        }
    }
}

HOXClassObject* HOXClassObject::Head()
{
    return gClassObjectListHead;
}
