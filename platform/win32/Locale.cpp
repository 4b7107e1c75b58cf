/*
 * Answers questions about regional settings and formats dates from one process-wide profile behind
 * a mutex. Readers take a copy under the lock and work on that, so a change made meanwhile cannot
 * mix old and new fields. A setting passes from FieldText to Deliver, and a date goes through
 * FormatDate to Deliver, which applies the shared buffer rules. The locale argument is only
 * checked for being known; it does not alter the result.
 */
#include "platform/win32/Locale.h"

#include "platform/win32/CodePage.h"
#include "platform/win32/LastError.h"

#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex& ProfileLock()
{
    // Never deleted, so the lock still works for code that runs while static objects are being
    // destroyed.
    static auto* lock = new std::mutex;
    return *lock;
}

UserLocaleProfile& Profile()
{
    static auto* profile = new UserLocaleProfile;
    return *profile;
}

// The text of a field, or false when the field is unknown or made unreadable.
bool FieldText(const UserLocaleProfile& p, LCTYPE type, std::u16string& text, DWORD& number, bool& numeric)
{
    // The type must come without LOCALE_RETURN_NUMBER, since both this set and the switch compare
    // plain field values.
    if (p.unreadable.count(type))
        return false;
    numeric = false;
    switch (type) {
    case LOCALE_SDECIMAL: text = p.decimal; return true;
    case LOCALE_STHOUSAND: text = p.thousands; return true;
    case LOCALE_SLIST: text = p.list; return true;
    case LOCALE_SDATE: text = p.dateSeparator; return true;
    case LOCALE_STIME: text = p.timeSeparator; return true;
    case LOCALE_S1159: text = p.am; return true;
    case LOCALE_S2359: text = p.pm; return true;
    case LOCALE_STIMEFORMAT: text = p.timeFormat; return true;
    case LOCALE_SSHORTDATE: text = p.shortDate; return true;
    case LOCALE_SLONGDATE: text = p.longDate; return true;
    // Numeric fields leave the switch by break to reach the shared tail, which gives them a text
    // form too: 1252 also becomes "1252". Text fields return directly with numeric false.
    case LOCALE_IDEFAULTCODEPAGE: number = p.codePage; break;
    case LOCALE_ITIME: number = p.twentyFourHour ? 1 : 0; break;
    case LOCALE_ITIMEMARKPOSN: number = p.amPmFirst ? 1 : 0; break;
    default: return false;
    }
    numeric = true;
    std::string digits = std::to_string(number);
    text.assign(digits.begin(), digits.end());
    return true;
}

bool KnownLocale(LCID locale)
{
    return locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_ENGLISH_US ||
           locale == LOCALE_INVARIANT || locale == 0;
}

// Sizes count UTF-16 units with the NUL, so "AM" needs 3. A buffer that is too small is left
// untouched rather than filled in part.
int Deliver(const std::u16string& text, LPWSTR data, int size)
{
    int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    if (data == nullptr || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), data);
    data[text.size()] = 0;
    return needed;
}

const char16_t* const kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                   u"July",    u"August",   u"September", u"October", u"November", u"December"};
const char16_t* const kDays[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

// Pads with zeros on the left but never cuts: 7 at width 2 gives "07", and 12 at width 1 gives
// "12".
std::u16string Number(int value, int width)
{
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width)
        digits.insert(digits.begin(), '0');
    return std::u16string(digits.begin(), digits.end());
}

std::u16string FormatDate(const std::u16string& picture, const SYSTEMTIME& date)
{
    std::u16string out;
    for (std::size_t i = 0; i < picture.size();) {
        char16_t unit = picture[i];
        if (unit == u'\'') {
            // A quote that is never closed takes the rest of the picture; close + 1 then lies past
            // the end and stops the loop.
            std::size_t close = picture.find(u'\'', i + 1);
            if (close == std::u16string::npos)
                close = picture.size();
            out += picture.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // The length of a run of one letter selects the form: for 5 March, "d" gives 5, "dd" gives
        // 05, "MMM" gives Mar and "MMMM" gives March.
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == unit)
            ++run;
        switch (unit) {
        case u'd':
            if (run <= 2)
                out += Number(date.wDay, static_cast<int>(run));
            else
                out += run == 3 ? std::u16string(kDays[date.wDayOfWeek % 7]).substr(0, 3) : kDays[date.wDayOfWeek % 7];
            break;
        case u'M':
            if (run <= 2)
                out += Number(date.wMonth, static_cast<int>(run));
            else
                out += run == 3 ? std::u16string(kMonths[(date.wMonth + 11) % 12]).substr(0, 3)
                                : kMonths[(date.wMonth + 11) % 12];
            break;
        case u'y':
            // For 2005, "y" gives 5 and "yy" gives 05; three or more letters give 2005.
            out += run <= 2 ? Number(date.wYear % 100, static_cast<int>(run)) : Number(date.wYear, 4);
            break;
        default: out.append(run, unit); break;
        }
        i += run;
    }
    return out;
}

} // namespace

void SetUserLocaleProfile(const UserLocaleProfile& profile)
{
    std::lock_guard guard(ProfileLock());
    Profile() = profile;
}

UserLocaleProfile GetUserLocaleProfile()
{
    std::lock_guard guard(ProfileLock());
    return Profile();
}

void ResetUserLocaleProfile() { SetUserLocaleProfile(UserLocaleProfile{}); }

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size)
{
    if (!KnownLocale(locale) || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool returnNumber = (type & LOCALE_RETURN_NUMBER) != 0;
    UserLocaleProfile profile = GetUserLocaleProfile();
    std::u16string text;
    DWORD number = 0;
    bool numeric = false;
    if (!FieldText(profile, type & ~LOCALE_RETURN_NUMBER, text, number, numeric)) {
        // A field made unreadable and a field that is not known both fail, but with different
        // error codes.
        SetLastError(profile.unreadable.count(type & ~LOCALE_RETURN_NUMBER) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_FLAGS);
        return 0;
    }
    if (returnNumber) {
        if (!numeric) {
            SetLastError(ERROR_INVALID_FLAGS);
            return 0;
        }
        // The size is counted in WCHARs, so a DWORD takes two units and has no NUL after it.
        constexpr int units = sizeof(DWORD) / sizeof(WCHAR);
        if (size == 0)
            return units;
        if (data == nullptr || size < units) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        // Copied bytewise because a WCHAR buffer need not be aligned for a DWORD.
        std::memcpy(data, &number, sizeof number);
        return units;
    }
    return Deliver(text, data, size);
}

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size)
{
    WCHAR wide[256];
    // The count includes the NUL, so the conversion carries the terminator along. A text of more
    // than 255 units fails here.
    int units = GetLocaleInfoW(locale, type & ~LOCALE_RETURN_NUMBER, wide, 256);
    if (units == 0)
        return 0;
    return WideCharToMultiByte(CP_ACP, 0, wide, units, data, size, nullptr, nullptr);
}

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int size)
{
    if (!KnownLocale(locale) || size < 0 || (format && (flags & (DATE_SHORTDATE | DATE_LONGDATE)))) {
        SetLastError(format ? ERROR_INVALID_FLAGS : ERROR_INVALID_PARAMETER);
        return 0;
    }
    SYSTEMTIME when{};
    if (date) {
        // The round trip through FILETIME rejects impossible dates and works out the weekday
        // afresh, so the caller's wDayOfWeek has no effect.
        FILETIME check{};
        if (!SystemTimeToFileTime(date, &check)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        FileTimeToSystemTime(&check, &when); // fills the day of the week
    } else {
        GetLocalTime(&when);
    }
    UserLocaleProfile profile = GetUserLocaleProfile();
    // An explicit picture comes first; with none, anything but DATE_LONGDATE, zero flags included,
    // selects the short date.
    std::u16string picture = format ? std::u16string(format) : (flags & DATE_LONGDATE) ? profile.longDate : profile.shortDate;
    return Deliver(FormatDate(picture, when), out, size);
}
