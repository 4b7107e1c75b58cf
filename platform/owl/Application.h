// The OWL application object: one per process, reached from anywhere in the process (the
// host's and every module's code alike). Its language chooses the resources that windows and
// string loads prefer.
#pragma once

#include "platform/win32/WinTypes.h"

#include <atomic>

namespace owl {

class TApplication {
public:
    // English (United States), the user-interface language of this platform.
    static constexpr LANGID kDefaultLanguage = 0x0409;

    // Becomes the process's application unless one already exists.
    explicit TApplication(LANGID language = kDefaultLanguage) noexcept;
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    LANGID GetLangId() const noexcept { return mLanguage.load(); }
    void SetLangId(LANGID language) noexcept { mLanguage.store(language); }

private:
    std::atomic<LANGID> mLanguage;
};

// The application of the current process, or null when there is none.
TApplication* GetApplicationObject() noexcept;

} // namespace owl
