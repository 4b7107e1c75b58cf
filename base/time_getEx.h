// The time parser for a locale name, as the run time's locale is switched with it.
#pragma once

#include "base/time_get.h"

namespace VYR {

class time_getEx : public time_get {
public:
    // "" is the user's default locale: the names and date order of the regional settings.
    // Any other name is the run time's locale of that name. Throws std::runtime_error for a
    // null name or one that the run time does not know.
    explicit time_getEx(const char* name, std::size_t refs = 0);

protected:
    ~time_getEx() override = default;

private:
    static Names NamesOfName(const char* name);
};

} // namespace VYR
