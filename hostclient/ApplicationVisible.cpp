#include "hostclient/ApplicationVisible.h"

#include "base/String.h"
#include "host/api/IKymoSettings.h"
#include "hostclient/FrameworkAccessors.h"

#include <atomic>

namespace {

// The host's settings object lives as long as the host: kept without a reference.
constinit std::atomic<IKymoSettings*> gSettings{nullptr};

IKymoSettings* Settings()
{
    if (IKymoSettings* cached = gSettings.load())
        return cached;
    IKymoApplication* application = GetHostApplication();
    if (application == nullptr)
        return nullptr;
    IKymoSettings* settings = nullptr;
    if (FAILED(application->GetSettingsObject(&settings)) || settings == nullptr)
        return nullptr;
    settings->Release();
    gSettings.store(settings);
    return settings;
}

} // namespace

bool IsApplicationVisible()
{
    try {
        IKymoSettings* settings = Settings();
        if (settings == nullptr)
            return true;
        const VYR::String path(u"vyr\\application\\visible");
        BOOL visible = TRUE;
        settings->ReadBoolean(path.Interface(), &visible);
        return visible != FALSE;
    } catch (...) {
        // Reaching the host failed: nothing says the windows must stay hidden.
        return true;
    }
}

namespace ApplicationVisibleTesting {

void Reset()
{
    gSettings.store(nullptr);
}

} // namespace ApplicationVisibleTesting
