// The host application's settings object. It keeps boolean values by full path; paths compare
// without regard to case, as the host's settings paths do. "vyr\application\visible" is true
// from the start.
#pragma once

#include "host/api/IKymoSettings.h"
#include "host/app/ReservedSlot.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace Kymorex {

inline constexpr char16_t kApplicationVisiblePath[] = u"vyr\\application\\visible";

class KymoSettings final : public IKymoSettings {
public:
    // A new settings object with one reference, the creator's.
    static KymoSettings* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    KYMOREX_RESERVED_SLOT(14)
    KYMOREX_RESERVED_SLOT(15)
    HRESULT STDMETHODCALLTYPE ReadBoolean(IVYRString* path, BOOL* value) override;

    void SetBoolean(const std::u16string& path, bool value);

private:
    KymoSettings();
    ~KymoSettings() = default;

    struct PathLess {
        bool operator()(const std::u16string& a, const std::u16string& b) const;
    };

    std::atomic<ULONG> mReferences{1};
    mutable std::mutex mLock;
    std::map<std::u16string, bool, PathLess> mBooleans;
};

} // namespace Kymorex
