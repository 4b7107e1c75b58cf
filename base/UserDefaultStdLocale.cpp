#include "base/UserDefaultStdLocale.h"

#include "base/RuntimeLocaleName.h"
#include "base/WideStreamLocale.h"
#include "platform/win32/Locale.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The user's separators with grouping by threes, as the regional settings show numbers. The
// run time here knows no user locales, so its punctuation comes from the settings.
class UserNumpunct final : public std::numpunct<char> {
public:
    UserNumpunct()
    {
        char text[8] = {};
        if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) > 1)
            mDecimalPoint = text[0];
        if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, text, 8) > 0)
            mThousandsSep = text[0];
    }

protected:
    char do_decimal_point() const override { return mDecimalPoint; }
    char do_thousands_sep() const override { return mThousandsSep; }
    // No separator, no grouping.
    std::string do_grouping() const override { return mThousandsSep != '\0' ? std::string("\3") : std::string(); }

private:
    char mDecimalPoint = '.';
    char mThousandsSep = ',';
};

std::unique_ptr<std::locale>& Cached()
{
    static std::unique_ptr<std::locale> cached;
    return cached;
}

std::locale Build()
{
    std::locale base = std::locale::classic();
    try {
        base = std::locale("");
    } catch (const std::runtime_error&) {
        base = std::locale(VYR::RuntimeLocaleName("English"));
    }
    return VYR::WideStreamLocale(std::locale(base, new UserNumpunct));
}

} // namespace

std::locale UserDefaultStdLocale()
{
    std::unique_ptr<std::locale>& cached = Cached();
    if (!cached)
        cached = std::make_unique<std::locale>(Build());
    return *cached;
}

void ResetUserDefaultStdLocaleForTesting()
{
    Cached().reset();
}
