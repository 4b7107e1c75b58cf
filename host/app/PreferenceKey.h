// An opened preference key: its values as they were when it was opened, handed out as
// (name, text) pairs in the order they were first written.
#pragma once

#include "host/api/IKymoPreferenceKey.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Kymorex {

class PreferenceKey final : public IKymoPreferenceKey {
public:
    using Values = std::vector<std::pair<std::u16string, std::u16string>>;

    // A new key with one reference, the caller's.
    static PreferenceKey* Create(Values values);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The next pair, each string with one reference for the caller; S_FALSE with both null
    // after the last.
    HRESULT STDMETHODCALLTYPE NextValue(IVYRString** name, IVYRString** value) override;

private:
    explicit PreferenceKey(Values values) : mValues(std::move(values)) {}
    ~PreferenceKey() = default;

    std::atomic<ULONG> mReferences{1};
    const Values mValues;
    std::size_t mNext = 0;
};

} // namespace Kymorex
