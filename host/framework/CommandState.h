// What a command handler is handed when the host asks it about one command's state: it
// answers through SetEnabled, and the host reads the answer afterwards.
#pragma once

#include "host/api/IHOXCommandState.h"

#include <atomic>

namespace Hox {

class CommandState final : public IHOXCommandState {
public:
    // A new state with one reference, the caller's; nothing answered yet.
    static CommandState* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE SetEnabled(LONG enabled) override;

    // Whether the handler answered, and its last answer.
    bool Answered() const { return mAnswered; }
    bool Enabled() const { return mEnabled; }

private:
    CommandState() = default;
    ~CommandState() = default;

    std::atomic<ULONG> mReferences{1};
    bool mAnswered = false;
    bool mEnabled = false;
};

} // namespace Hox
