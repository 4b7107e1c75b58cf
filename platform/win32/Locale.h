// The user's regional settings. The host or a test sets a profile; the default is English
// (United States). Only the C locales are installed on this machine, so the module builds its
// C++ locale facets from this profile, never from installed system locales.
#pragma once

#include "platform/win32/Clock.h"
#include "platform/win32/WinTypes.h"

#include <set>
#include <string>

using LCTYPE = DWORD;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_INVARIANT = 0x007F;
inline constexpr LCID LOCALE_ENGLISH_US = 1033;

inline constexpr LCTYPE LOCALE_SLIST = 0x0000000C;
inline constexpr LCTYPE LOCALE_IDEFAULTCODEPAGE = 0x0000000B;
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0000000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x0000000F;
inline constexpr LCTYPE LOCALE_SDATE = 0x0000001D;
inline constexpr LCTYPE LOCALE_STIME = 0x0000001E;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x0000001F;
inline constexpr LCTYPE LOCALE_SLONGDATE = 0x00000020;
inline constexpr LCTYPE LOCALE_ITIME = 0x00000023;
inline constexpr LCTYPE LOCALE_S1159 = 0x00000028;
inline constexpr LCTYPE LOCALE_S2359 = 0x00000029;
inline constexpr LCTYPE LOCALE_STIMEFORMAT = 0x00001003;
inline constexpr LCTYPE LOCALE_ITIMEMARKPOSN = 0x00001005;
inline constexpr LCTYPE LOCALE_RETURN_NUMBER = 0x20000000;

inline constexpr DWORD DATE_SHORTDATE = 0x00000001;
inline constexpr DWORD DATE_LONGDATE = 0x00000002;

// What the user chose in the regional settings.
struct UserLocaleProfile {
    std::u16string name = u"en-US";
    std::u16string decimal = u".";
    std::u16string thousands = u",";
    std::u16string list = u",";
    std::u16string dateSeparator = u"/";
    std::u16string timeSeparator = u":";
    std::u16string am = u"AM";
    std::u16string pm = u"PM";
    std::u16string timeFormat = u"h:mm:ss tt";
    std::u16string shortDate = u"M/d/yyyy";
    std::u16string longDate = u"dddd, MMMM d, yyyy";
    UINT codePage = 1252;
    bool twentyFourHour = false;
    bool amPmFirst = false;
    // Fields whose reads fail, for testing what happens when the settings cannot be read.
    std::set<LCTYPE> unreadable;
};

void SetUserLocaleProfile(const UserLocaleProfile& profile);
UserLocaleProfile GetUserLocaleProfile();
void ResetUserLocaleProfile();

// As on Windows: answers the units written including the NUL (the needed size when `size` is
// 0), or 0 with the last error set. LOCALE_RETURN_NUMBER writes a DWORD for numeric fields.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size);

// Formats a date with a picture (d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyyy, '...'
// quoted text), or with the profile's short or long date when `format` is null.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int size);
