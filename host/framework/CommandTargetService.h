// The framework's command-target service (kServiceCommandTargets): document classes register
// their handler for the commands of a message class. A registration lasts as long as the
// holder that it hands out; the handler is not counted, since it is usually the class that
// keeps the holder, and a reference back would keep both alive for ever.
#pragma once

#include "host/api/IHOXCommandTargetService.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Hox {

class CommandTargetService final : public IHOXCommandTargetService {
public:
    // A new service with one reference, the creator's.
    static CommandTargetService* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    // E_POINTER without a handler or a place for the holder.
    HRESULT STDMETHODCALLTYPE RegisterTarget(REFGUID messageClass, IHOXCommandHandler* handler, LONG_PTR argument,
                                             IUnknown** holder) override;

    // The handler registered last for the message class whose holder is still kept, and its
    // argument; null when there is none.
    IHOXCommandHandler* TargetFor(REFGUID messageClass, LONG_PTR* argument = nullptr) const;
    // Whether the handler is registered for any message class.
    bool IsTarget(const IHOXCommandHandler* handler) const;

    // The holder's side: its registration ends.
    void Unregister(std::uint64_t registration);
    // Ends every registration whose handler `matches`, whatever holds its holder: for a host
    // whose module goes. Answers how many.
    std::size_t RemoveTargetsIf(const std::function<bool(IHOXCommandHandler*)>& matches);

private:
    struct Target {
        std::uint64_t registration;
        GUID messageClass;
        IHOXCommandHandler* handler; // not counted
        LONG_PTR argument;
    };

    CommandTargetService() = default;
    ~CommandTargetService() = default;

    std::atomic<ULONG> mReferences{1};
    mutable std::mutex mLock;
    std::vector<Target> mTargets;
    std::uint64_t mLastRegistration = 0;
};

} // namespace Hox
