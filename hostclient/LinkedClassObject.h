// A node of the module's list of message class objects, separate from the list of class
// objects that the module registers. Constructing a node pushes it at the head; the static
// message class objects push themselves during static initialisation and leave at exit.
#pragma once

struct IMsgIdMessageClassObject;

namespace VYR {

class LinkedClassObject {
public:
    LinkedClassObject();
    LinkedClassObject(const LinkedClassObject&) = delete;
    LinkedClassObject& operator=(const LinkedClassObject&) = delete;

    // The node's object as the host's interface, without a reference.
    virtual IMsgIdMessageClassObject* GetMessageClassObject() = 0;

    // The newest node, or null.
    static LinkedClassObject* Head();

    LinkedClassObject* next;

protected:
    // A node that goes away leaves the list.
    virtual ~LinkedClassObject();
};

} // namespace VYR
