/*
 * Supplies time_get with the names and date order of a locale given by name. A non-empty name goes
 * through the run time's locale and NamesOf; the empty name has each day and month formatted by
 * the regional settings and reads the order off their short date picture. All of this happens
 * before the base is constructed, and the parsing itself is inherited.
 */
#include "base/time_getEx.h"

#include "base/RuntimeLocaleName.h"
#include "platform/win32/Locale.h"

#include <stdexcept>

namespace VYR {

namespace {

std::u16string Picture(const SYSTEMTIME& date, const char16_t* picture)
{
    WCHAR text[80] = {};
    // A failed call gives an empty name, which ReadName cannot match.
    return GetDateFormatW(LOCALE_USER_DEFAULT, 0, &date, picture, text, 80) > 0 ? std::u16string(text)
                                                                                : std::u16string();
}

// The order of the first day, month and year fields of a date picture; quoted text is no field.
std::time_base::dateorder OrderOf(const std::u16string& picture)
{
    int day = -1;
    int month = -1;
    int year = -1;
    int next = 0;
    // A field takes its number at its first letter, and repeats change nothing: dd/MM/yyyy gives
    // day 0, month 1, year 2, hence dmy.
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char16_t unit = picture[i];
        if (unit == u'\'') {
            const std::size_t close = picture.find(u'\'', i + 1);
            if (close == std::u16string::npos)
                break;
            i = close;
        } else if (unit == u'd' && day < 0) {
            day = next++;
        } else if (unit == u'M' && month < 0) {
            month = next++;
        } else if (unit == u'y' && year < 0) {
            year = next++;
        }
    }
    if (day < 0 || month < 0 || year < 0)
        return std::time_base::no_order;
    if (year == 0)
        return day < month ? std::time_base::ydm : std::time_base::ymd;
    if (year == 2)
        return day < month ? std::time_base::dmy : std::time_base::mdy;
    return std::time_base::no_order;
}

} // namespace

time_getEx::time_getEx(const char* name, std::size_t refs) : time_get(NamesOfName(name), refs) {}

time_get::Names time_getEx::NamesOfName(const char* name)
{
    if (name == nullptr)
        throw std::runtime_error("bad locale name");
    if (*name != '\0')
        return NamesOf(std::locale(RuntimeLocaleName(name)));

    Names names;
    // 7 + day runs from Sunday the 7th to Saturday the 13th, in step with tm_wday.
    for (int day = 0; day < 7; ++day) {
        // 2024-01-07 was a Sunday.
        const SYSTEMTIME date{2024, 1, 0, static_cast<WORD>(7 + day), 0, 0, 0, 0};
        names.days[day] = Picture(date, u"dddd");
        names.shortDays[day] = Picture(date, u"ddd");
    }
    for (int month = 0; month < 12; ++month) {
        // Day 1 exists in every month, and wMonth counts from 1.
        const SYSTEMTIME date{2024, static_cast<WORD>(month + 1), 0, 1, 0, 0, 0, 0};
        names.months[month] = Picture(date, u"MMMM");
        names.shortMonths[month] = Picture(date, u"MMM");
    }
    WCHAR shortDate[80] = {};
    // On failure the order stays no_order, and do_get_date then reads month, day, year.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, shortDate, 80) > 0)
        names.order = OrderOf(shortDate);
    names.dateSeparator = UserDateSeparator();
    return names;
}

} // namespace VYR
