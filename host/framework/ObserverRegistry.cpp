/*
 * Holds plain pointers to the living subjects and passes each removal of observers on to all of
 * them. A Subject enters itself in its constructor and leaves in its destructor, so the list needs
 * no references. The registry must therefore outlive the subjects that were given it.
 */
#include "host/framework/ObserverRegistry.h"

#include "host/framework/Guarded.h"
#include "host/framework/Subject.h"

#include <algorithm>

namespace Hox {

ObserverRegistry* ObserverRegistry::Create()
{
    return new ObserverRegistry;
}

HRESULT ObserverRegistry::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXObserverRegistry) {
        *object = static_cast<IHOXObserverRegistry*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ObserverRegistry::AddRef()
{
    return ++mReferences;
}

ULONG ObserverRegistry::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ObserverRegistry::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT ObserverRegistry::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT ObserverRegistry::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT ObserverRegistry::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT ObserverRegistry::Reserved7()
{
    return E_NOTIMPL;
}

HRESULT ObserverRegistry::Reserved8()
{
    return E_NOTIMPL;
}

HRESULT ObserverRegistry::Reserved9()
{
    return E_NOTIMPL;
}

HRESULT ObserverRegistry::RemoveObserver(IObserver* observer)
{
    if (observer == nullptr)
        return E_POINTER;
    return Guarded([&] {
        std::size_t removed = RemoveObserversIf([observer](IObserver* attached) { return attached == observer; });
        // S_FALSE is a success code: a caller that tests only with FAILED does not learn that the
        // observer was attached nowhere.
        return removed != 0 ? S_OK : S_FALSE;
    });
}

std::size_t ObserverRegistry::RemoveObserversIf(const std::function<bool(IObserver*)>& matches)
{
    // Held for the whole walk: a subject being destroyed waits in RemoveSubject until the walk is
    // over, so its pointer stays usable here. Each DetachIf then takes the subject's own lock, so
    // the order is registry first, subject second; code that holds a subject's lock must not call
    // the registry.
    std::lock_guard guard(mLock);
    std::size_t removed = 0;
    // Attachments are counted, not observers: one observer attached to three subjects adds 3.
    for (Subject* subject : mSubjects)
        removed += subject->DetachIf(matches);
    return removed;
}

void ObserverRegistry::AddSubject(Subject* subject)
{
    std::lock_guard guard(mLock);
    mSubjects.push_back(subject);
}

void ObserverRegistry::RemoveSubject(Subject* subject)
{
    std::lock_guard guard(mLock);
    mSubjects.erase(std::remove(mSubjects.begin(), mSubjects.end(), subject), mSubjects.end());
}

std::size_t ObserverRegistry::SubjectCount() const
{
    std::lock_guard guard(mLock);
    return mSubjects.size();
}

} // namespace Hox
