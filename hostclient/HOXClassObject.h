// A node of the module's list of class objects, which DllRegisterClassObjects hands to the
// framework. Constructing a node pushes it at the head, so the list runs from the newest
// node to the oldest; the static objects push themselves during static initialisation.
#pragma once

struct IHOXClassObject;

class HOXClassObject {
public:
    HOXClassObject();
    HOXClassObject(const HOXClassObject&) = delete;
    HOXClassObject& operator=(const HOXClassObject&) = delete;

    // The interface to register, or null.
    virtual IHOXClassObject* GetClassObject() = 0;

    // The newest node, or null.
    static HOXClassObject* Head();

    HOXClassObject* next;

protected:
    // A node that goes away leaves the list, so that a later walk never meets it.
    virtual ~HOXClassObject();
};
