// The framework's observer registry: it knows every living subject, so that an observer that
// goes away can leave all of them at once.
#pragma once

#include "host/api/IHOXObserverRegistry.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Hox {

class Subject;

class ObserverRegistry final : public IHOXObserverRegistry {
public:
    // A new registry with one reference, the creator's.
    static ObserverRegistry* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    HRESULT STDMETHODCALLTYPE Reserved7() override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    HRESULT STDMETHODCALLTYPE Reserved9() override;
    // Detaches the observer from every subject; S_FALSE when it was attached to none.
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;

    // Detaches, from every subject, each observer for which `matches` is true (the host uses it
    // for a module's observers before it unloads their code); answers how many attachments went.
    std::size_t RemoveObserversIf(const std::function<bool(IObserver*)>& matches);

    // Subjects enter when they are made and leave when they go; no reference is kept.
    void AddSubject(Subject* subject);
    void RemoveSubject(Subject* subject);
    std::size_t SubjectCount() const;

private:
    ObserverRegistry() = default;
    ~ObserverRegistry() = default;

    std::atomic<ULONG> mReferences{1};
    // Held while subjects are walked, so that none leaves meanwhile.
    mutable std::mutex mLock;
    std::vector<Subject*> mSubjects;
};

} // namespace Hox
