// Reads dates and times as the user types them, from the module's UTF-16 streams. Works as the
// standard time_get, except that a date may be separated by the user's date separator, years
// follow the two-digit rules, and a time may be a duration (any hours) or minutes and seconds.
#pragma once

#include <cstddef>
#include <ctime>
#include <ios>
#include <iterator>
#include <locale>
#include <string>

namespace VYR {

class time_get : public std::locale::facet, public std::time_base {
public:
    using char_type = char16_t;
    using iter_type = std::istreambuf_iterator<char16_t>;

    static std::locale::id id;

    // The day names, month names and date order of `names`, and the user's date separator.
    explicit time_get(const std::locale& names, std::size_t refs = 0);

    dateorder date_order() const { return do_date_order(); }

    // Hours ':' minutes, then ':' seconds, or the stream's decimal point: then the two fields
    // are minutes and seconds and the decimal point and fraction stay in the stream. The hours
    // are a clock's (0 to 23) when t->tm_mday is not 0 on entry, else a duration's (any).
    iter_type get_time(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err, std::tm* t) const
    {
        return do_get_time(from, end, io, err, t);
    }
    iter_type get_date(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err, std::tm* t) const
    {
        return do_get_date(from, end, io, err, t);
    }
    iter_type get_weekday(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                          std::tm* t) const
    {
        return do_get_weekday(from, end, io, err, t);
    }
    iter_type get_monthname(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                            std::tm* t) const
    {
        return do_get_monthname(from, end, io, err, t);
    }
    iter_type get_year(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err, std::tm* t) const
    {
        return do_get_year(from, end, io, err, t);
    }

protected:
    struct Names {
        std::u16string days[7]; // from Sunday
        std::u16string shortDays[7];
        std::u16string months[12];
        std::u16string shortMonths[12];
        dateorder order = no_order;
        char16_t dateSeparator = 0; // the user's; 0 when unknown
    };

    explicit time_get(Names names, std::size_t refs = 0);
    ~time_get() override = default;

    // The names and order of the run time's locale.
    static Names NamesOf(const std::locale& locale);
    // The user's date separator from the regional settings.
    static char16_t UserDateSeparator();

    virtual dateorder do_date_order() const;
    virtual iter_type do_get_time(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                                  std::tm* t) const;
    virtual iter_type do_get_date(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                                  std::tm* t) const;
    virtual iter_type do_get_weekday(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                                     std::tm* t) const;
    virtual iter_type do_get_monthname(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                                       std::tm* t) const;
    virtual iter_type do_get_year(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                                  std::tm* t) const;

private:
    Names mNames;
};

} // namespace VYR
