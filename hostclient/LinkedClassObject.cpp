#include "hostclient/LinkedClassObject.h"

namespace VYR {

namespace {

// Constant-initialised, so nodes constructed during static initialisation find it ready.
constinit LinkedClassObject* gMessageClassListHead = nullptr;

} // namespace

LinkedClassObject::LinkedClassObject() : next(gMessageClassListHead)
{
    gMessageClassListHead = this;
}

LinkedClassObject::~LinkedClassObject()
{
    for (LinkedClassObject** link = &gMessageClassListHead; *link != nullptr; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            break;
        }
    }
}

LinkedClassObject* LinkedClassObject::Head()
{
    return gMessageClassListHead;
}

} // namespace VYR
