// The event handler of a plain object that has an event table but cannot be a COM object
// itself. Its COM side is a HOXProxyEventHandler that the owner creates and attaches: the
// proxy takes part in the handler tree and the host's commands and notifications, and passes
// them to this handler's table. Sends go to the proxy's root.
#pragma once

#include "base/CIArray.h"
#include "hostclient/HOXEventHandlerBase.h"
#include "hostclient/HOXMessageSender.h"

class HOXProxyEventHandler;
struct IObserver;
struct ISubject;

class HOXCppEventHandler : public HOXEventHandlerBase, public HOXMessageSender {
public:
    HOXCppEventHandler() = default;

    // Lets go of the proxy attached before, holds this one, targets its root and has it observe
    // every listed subject. The same proxy again only targets its root as it is now. A null
    // proxy: E_POINTER, nothing changes.
    HRESULT AttachProxy(HOXProxyEventHandler* proxy);
    HOXProxyEventHandler* Proxy() const noexcept { return mProxy; }

    // Lists a subject (one reference) for the proxies attached from now on.
    void AddSubject(ISubject* subject);

protected:
    ~HOXCppEventHandler() override;

private:
    friend class HOXProxyEventHandler;

    HOXProxyEventHandler* mProxy = nullptr; // held through its IObserver
    CIArray<ISubject> mSubjects;            // each entry holds the reference that AddSubject took
};
