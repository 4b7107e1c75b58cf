/*
 * Joins a plain handler to its proxy and undoes the join. The two point at each other: the handler
 * holds one reference on the proxy, the proxy a bare pointer back. Subjects listed by AddSubject
 * are attached only when a different proxy arrives through AttachProxy.
 */
#include "hostclient/HOXCppEventHandler.h"

#include "host/api/ISubject.h"
#include "hostclient/HOXProxyEventHandler.h"

HRESULT HOXCppEventHandler::AttachProxy(HOXProxyEventHandler* proxy)
{
    if (proxy == nullptr)
        return E_POINTER;
    // The proxy attached again only takes up its current root, which may have changed since.
    const bool again = proxy == mProxy;
    if (!again) {
        if (HOXProxyEventHandler* old = mProxy) {
            // Both links are cut before Release, which may destroy the old proxy or call back.
            mProxy = nullptr;
            old->mPlainHandler = nullptr;
            static_cast<IObserver*>(old)->Release();
        }
        static_cast<IObserver*>(proxy)->AddRef();
        mProxy = proxy;
        proxy->mPlainHandler = this;
    }

    IMessageHandler* root = nullptr;
    proxy->GetRoot(&root);
    SetTarget(root, true);
    if (root != nullptr)
        root->Release();
    if (again)
        return S_OK;

    for (ULONG i = 0; i < mSubjects.Count(); ++i) {
        if (ISubject* subject = mSubjects[i])
            subject->Attach(static_cast<IObserver*>(proxy));
    }
    return S_OK;
}

void HOXCppEventHandler::AddSubject(ISubject* subject)
{
    if (subject == nullptr)
        return;
    mSubjects.Add(subject);
    subject->AddRef();
}

HOXCppEventHandler::~HOXCppEventHandler()
{
    if (HOXProxyEventHandler* proxy = mProxy) {
        mProxy = nullptr;
        // Others may still hold the proxy, so its back pointer must not outlive this handler.
        proxy->mPlainHandler = nullptr;
        static_cast<IObserver*>(proxy)->Release();
    }
    for (ULONG i = 0; i < mSubjects.Count(); ++i) {
        if (ISubject* subject = mSubjects[i])
            subject->Release();
    }
    mSubjects.RemoveAll();
    SetTarget(nullptr, false);
}
