/*
 * Keeps the process-wide application pointer: the first TApplication claims it atomically, and
 * later ones leave it alone.
 */
#include "platform/owl/Application.h"

namespace owl {

namespace {

std::atomic<TApplication*> gApplication{nullptr};

} // namespace

TApplication::TApplication(LANGID language) noexcept : mLanguage(language)
{
    TApplication* none = nullptr;
    gApplication.compare_exchange_strong(none, this);
}

TApplication::~TApplication()
{
    // Only the registered object clears the pointer, so destroying another one does not unregister
    // it.
    TApplication* self = this;
    gApplication.compare_exchange_strong(self, nullptr);
}

TApplication* GetApplicationObject() noexcept
{
    return gApplication.load();
}

} // namespace owl
