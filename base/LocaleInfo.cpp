/*
 * Builds the process-wide snapshot of the user's regional settings and, as part of that, moves the
 * run time to the user's locale. The first Get constructs the snapshot under a lock; later calls
 * take a lock-free path to the same pointer. Construction reads the settings first, because the
 * fallback facet and the separator checks use them, and switches the run time only if all were
 * readable and LC_NUMERIC is still "C". Problems are reported in a message box and do not stop the
 * snapshot from being kept. At exit a static owner undoes the global locale and deletes the
 * snapshot.
 */
#include "base/LocaleInfo.h"

#include "base/CRTBug_UserRadix_NoThousandsSep.h"
#include "base/NoThousandsSep.h"
#include "base/OFormatStringStream.h"
#include "base/OStringStream.h"
#include "base/RuntimeLocaleName.h"
#include "base/UserDefaultStdLocale.h"
#include "base/WideStreamLocale.h"
#include "base/time_getEx.h"
#include "hostclient/LoadResourceString.h"
#include "platform/win32/FormatMessage.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Locale.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <atomic>
#include <clocale>
#include <cstring>
#include <ios>
#include <mutex>
#include <stdexcept>

namespace {

// The host's texts for the messages of this file.
constexpr UINT kCaption = 20007;
constexpr UINT kUnreadableSettings = 20008;
constexpr UINT kDateSeparatorIsDecimal = 20009;
constexpr UINT kListSeparatorIsDecimal = 20010;
constexpr UINT kUnusualDecimal = 20011;
constexpr UINT kFirstNumericFailure = 20012; // to 20017, by error code
constexpr UINT kNumericFailure = 20018;
constexpr DWORD kFirstNumericError = 0x20000101;
constexpr DWORD kNumericErrorCount = 6;

VYR::String HostString(UINT id)
{
    VYR::String text;
    LoadResourceString(text, nullptr, id, true);
    return text;
}

void ShowWarning(const VYR::String& text)
{
    MessageBoxW(nullptr, text.c_str(), HostString(kCaption).c_str(), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

// A field too small for the setting counts as a failure too. The size includes the terminator, so
// a field of 8 units takes separators of up to 7.
bool Read(LCTYPE type, WCHAR* field, int units)
{
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, field, units) > 0;
}

bool ReadNumber(LCTYPE type, DWORD& number)
{
    // With LOCALE_RETURN_NUMBER the call stores a binary DWORD instead of digits, while its size
    // is still given in WCHARs: 2 units for 4 bytes. The copy below avoids reading the array
    // through a DWORD pointer.
    WCHAR units[sizeof(DWORD) / sizeof(WCHAR)] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type | LOCALE_RETURN_NUMBER, units, 2) <= 0)
        return false;
    std::memcpy(&number, units, sizeof number);
    return true;
}

bool ReadFormat(LCTYPE type, VYR::String& format)
{
    // Asked with no buffer, the call answers the units needed, terminator included.
    const int units = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, nullptr, 0);
    if (units <= 0)
        return false;
    VYR::String text;
    bool read = false;
    {
        VYR::String::Buffer buffer = text.GetBuffer(static_cast<ULONG>(units));
        read = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer.Data(), units) > 0;
    }
    // Assigned only after the second call has succeeded, so a failure leaves the caller's format
    // as it was.
    if (read)
        format = text;
    return read;
}

// "%1" the separator, "%2" its units in hexadecimal, each after a blank.
VYR::String UnusualDecimalText(const WCHAR* separator)
{
    VYR::OStringStream codes;
    codes << std::hex;
    // The cast makes the stream write the unit's code instead of the character: an apostrophe
    // gives " 27".
    for (const WCHAR* unit = separator; *unit != 0; ++unit)
        codes << u' ' << static_cast<unsigned>(*unit);
    VYR::OFormatStringStream text(HostString(kUnusualDecimal));
    text << separator << codes.c_str();
    return text.str();
}

VYR::String NumericFailureText(DWORD error)
{
    // The subtraction is unsigned, so an error below the range wraps to a huge value and one
    // comparison checks both ends. 0x20000103 gives 2 and so text 20014.
    if (error - kFirstNumericError < kNumericErrorCount)
        return HostString(kFirstNumericFailure + (error - kFirstNumericError));
    WCHAR system[256] = {};
    DWORD units = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, system,
                                 256, nullptr);
    // System messages end in a line break, which is cut off before the text is inserted. When no
    // message was found, units is 0 and the inserted text is empty.
    while (units > 0 && (system[units - 1] == u'\r' || system[units - 1] == u'\n'))
        system[--units] = 0;
    VYR::OFormatStringStream text(HostString(kNumericFailure));
    text << system;
    return text.str();
}

// A function's static is made on first use, so the lock is ready even when another file's static
// initialiser calls Get.
std::mutex& InstanceLock()
{
    static std::mutex lock;
    return lock;
}

std::atomic<LocaleInfo*> gInstance{nullptr};

// Destroys the snapshot at process exit or when the module is unloaded. A global locale that
// the snapshot made holds facets of this image, which go with it: the run time returns to the
// classic locale, so that a module loaded again switches it afresh instead of using them.
struct InstanceOwner {
    InstanceOwner() = default;
    InstanceOwner(const InstanceOwner&) = delete;
    InstanceOwner& operator=(const InstanceOwner&) = delete;
    ~InstanceOwner()
    {
        LocaleInfo* instance = gInstance.exchange(nullptr);
        // Only a global locale that is still the snapshot's own is undone; one installed by other
        // code since then stays.
        if (instance != nullptr && instance->mConfigured && std::locale() == instance->mLocale) {
            std::locale::global(std::locale::classic());
            std::setlocale(LC_ALL, "C");
        }
        delete instance;
    }
};
InstanceOwner gInstanceOwner;

} // namespace

const LocaleInfo& LocaleInfo::Get()
{
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished object behind it.
    if (const LocaleInfo* instance = gInstance.load(std::memory_order_acquire))
        return *instance;
    std::lock_guard guard(InstanceLock());
    // Looked at again under the lock, as another thread may have built the snapshot while this one
    // waited.
    LocaleInfo* instance = gInstance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        instance = new LocaleInfo;
        gInstance.store(instance, std::memory_order_release);
    }
    return *instance;
}

// References that Get answered earlier are dangling after this call, so no one may still be using
// them.
void LocaleInfo::ResetForTesting()
{
    std::lock_guard guard(InstanceLock());
    delete gInstance.exchange(nullptr);
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    ResetUserDefaultStdLocaleForTesting();
}

LocaleInfo::LocaleInfo()
{
    // After a failure the run time stays unswitched and mLocale classic, but the object still
    // becomes the snapshot, so the warning is not repeated by later calls to Get.
    if (!ReadSettings()) {
        ShowWarning(HostString(kUnreadableSettings));
        return;
    }
    // Someone else switched the process already; leave it as it is.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (numeric != nullptr && std::strcmp(numeric, "C") == 0)
        SwitchRunTime();
}

bool LocaleInfo::ReadSettings()
{
    // Everything readable is kept, even when one setting fails.
    bool ok = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, mDecimalSeparatorA, 8) > 0;
    // The call stands before "&& ok", since the other order would skip the remaining reads after
    // the first failure.
    ok = Read(LOCALE_SDECIMAL, mDecimalSeparator, 8) && ok;
    ok = Read(LOCALE_STHOUSAND, mThousandsSeparator, 8) && ok;
    ok = Read(LOCALE_STIME, mTimeSeparator, 8) && ok;
    ok = Read(LOCALE_SDATE, mDateSeparator, 8) && ok;
    ok = Read(LOCALE_SLIST, mListSeparator, 8) && ok;
    ok = Read(LOCALE_S1159, mAMDesignator, 16) && ok;
    ok = Read(LOCALE_S2359, mPMDesignator, 16) && ok;
    ok = ReadFormat(LOCALE_STIMEFORMAT, mTimeFormat) && ok;
    ok = ReadFormat(LOCALE_SSHORTDATE, mShortDateFormat) && ok;
    ok = ReadFormat(LOCALE_SLONGDATE, mLongDateFormat) && ok;
    DWORD number = 0;
    if (ReadNumber(LOCALE_IDEFAULTCODEPAGE, number))
        mCodePage = number;
    else
        ok = false;
    if (ReadNumber(LOCALE_ITIME, number))
        m24Hour = number == 1;
    else
        ok = false;
    if (ReadNumber(LOCALE_ITIMEMARKPOSN, number))
        mAMPMFirst = number != 0;
    else
        ok = false;
    return ok;
}

void LocaleInfo::SwitchRunTime()
{
    const char* name = "";
    // Declared outside the try and assigned last there: when the locale is unknown, nothing but
    // LC_TIME has been touched, and the handler sets that again.
    std::locale user;
    try {
        std::setlocale(LC_TIME, name);
        const std::locale base(name);
        user = std::locale(std::locale(base, new NoThousandsSep(name)), new VYR::time_getEx(name));
    } catch (const std::runtime_error&) {
        // The library does not know the user's locale: English, with the Windows separators.
        name = "English";
        std::setlocale(LC_TIME, VYR::RuntimeLocaleName(name));
        const std::locale base(VYR::RuntimeLocaleName(name));
        // The facet is handed this object because Get cannot be used here: the constructor runs
        // under the instance lock, which must not be locked twice by one thread.
        user =
            std::locale(std::locale(base, new CRTBug_UserRadix_NoThousandsSep(name, *this)), new VYR::time_getEx(name));
    }
    mLocale = VYR::WideStreamLocale(user);
    std::locale::global(mLocale);
    mConfigured = true;

    // One box at most is shown: each later finding replaces the text of an earlier one.
    bool warn = false;
    VYR::String warning;
    if (wcscmp16(mDateSeparator, mDecimalSeparator) == 0) {
        warn = true;
        warning = HostString(kDateSeparatorIsDecimal);
    }
    if (wcscmp16(mListSeparator, mDecimalSeparator) == 0) {
        warn = true;
        warning = HostString(kListSeparatorIsDecimal);
    }
    if (wcslen16(mDecimalSeparator) != 1 || (mDecimalSeparator[0] != u'.' && mDecimalSeparator[0] != u',')) {
        warn = true;
        warning = UnusualDecimalText(mDecimalSeparator);
    }

    // Cleared so that the error read after a failed setlocale is not left over from an earlier
    // call.
    SetLastError(ERROR_SUCCESS);
    if (std::setlocale(LC_NUMERIC, VYR::RuntimeLocaleName(name)) == nullptr) {
        warn = true;
        warning = NumericFailureText(GetLastError());
    }
    if (warn)
        ShowWarning(warning);
}
