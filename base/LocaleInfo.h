// The user's regional settings as the controls and texts read them: separators, AM/PM
// designators, date and time formats, 12 or 24 hours. One snapshot per process, built on first
// use; that first use also switches the run time (its C locale categories and the C++ global
// locale) to the user's locale, with numbers written and read without digit grouping.
#pragma once

#include "base/String.h"
#include "platform/win32/WinTypes.h"

#include <locale>

class LocaleInfo {
public:
    // The snapshot; built on the first call from any thread, destroyed at process exit.
    static const LocaleInfo& Get();
    // For tests: drops the snapshot and the cached user default locale and puts the run time
    // back to the classic locale, so that the next Get reads the settings again.
    static void ResetForTesting();

    LocaleInfo(const LocaleInfo&) = delete;
    LocaleInfo& operator=(const LocaleInfo&) = delete;
    virtual ~LocaleInfo() = default;

    // Users read the first character of a separator.
    char mDecimalSeparatorA[8] = {}; // in the ANSI code page
    WCHAR mDecimalSeparator[8] = {};
    WCHAR mThousandsSeparator[8] = {};
    WCHAR mTimeSeparator[8] = {};
    WCHAR mDateSeparator[8] = {};
    WCHAR mListSeparator[8] = {};
    WCHAR mAMDesignator[16] = {};
    WCHAR mPMDesignator[16] = {};
    VYR::String mTimeFormat;
    VYR::String mShortDateFormat;
    VYR::String mLongDateFormat;
    // The locale made the global one; the classic locale while the run time is not switched.
    std::locale mLocale = std::locale::classic();
    UINT mCodePage = 0;
    bool m24Hour = false;
    bool mAMPMFirst = false;
    // Set once the run time has been switched.
    bool mConfigured = false;

private:
    LocaleInfo();
    // Reads every setting; false when any of them could not be read.
    bool ReadSettings();
    void SwitchRunTime();
};
