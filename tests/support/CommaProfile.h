// A user of German-style regional settings, for tests that read numbers, times and lists as
// such a user types them.
#pragma once

#include "platform/win32/Locale.h"

// German-style settings: comma decimals, 24 hours, day first.
inline UserLocaleProfile CommaProfile()
{
    UserLocaleProfile profile;
    profile.name = u"de-DE";
    profile.decimal = u",";
    profile.thousands = u".";
    profile.list = u";";
    profile.dateSeparator = u".";
    profile.timeSeparator = u":";
    profile.am = u"";
    profile.pm = u"";
    profile.timeFormat = u"HH:mm:ss";
    profile.shortDate = u"dd.MM.yyyy";
    profile.longDate = u"dddd, d. MMMM yyyy";
    profile.twentyFourHour = true;
    return profile;
}
