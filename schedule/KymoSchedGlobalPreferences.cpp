// The core times of the current schedule, kept in the host's preference store under
// "vyr\Recurra" so that the next run of the host starts with the schedule of the last one.
// A stored value that the settings dialog would not take reads as the default of a new record.
#include "schedule/KymoSchedGlobal.h"

#include "base/IStringStream.h"
#include "base/MissingValue.h"
#include "base/OStringStream.h"
#include "base/StringOut.h"
#include "host/api/IKymoPreferenceKey.h"
#include "host/api/IKymoPreferenceStore.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/WideChar.h"
#include "schedule/ScheduleLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KymoRecurra {

namespace {

constexpr char16_t kKeyPath[] = u"vyr\\Recurra";
// A store that never stops answering S_OK must not hold the host's start up forever.
constexpr int kMaxValuesRead = 1024;

// The value that the whole text holds, blanks around it aside; none for a text that holds
// anything else (no number, an overflow, a number followed by more text).
template <class Value> std::optional<Value> Parsed(const VYR::String& text)
{
    std::u16string_view view = text.View();
    if (view.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!view.empty() && blank(view.back()))
        view.remove_suffix(1);
    Value value{};
    VYR::IStringStream in(VYR::String(std::u16string(view).c_str()));
    in >> value;
    if (in.fail() || (!in.eof() && in.peek() != std::char_traits<char16_t>::eof()))
        return std::nullopt;
    return value;
}

template <class Value> VYR::String TextOf(const Value& value)
{
    VYR::OStringStream out;
    out << value;
    return out.str();
}

// The value when it passes, else the default: a stored value that the settings dialog would
// not take must not reach a running schedule.
template <class Value, class Check> Value Checked(const std::optional<Value>& read, Check check, Value fallback)
{
    return read && check(*read) ? *read : fallback;
}

// Answers whether the text was one of the window's two times.
bool ReadValue(SchedSettings& record, const SchedSettings& defaults, const VYR::String& name, const VYR::String& text)
{
    using namespace ScheduleLimits;
    auto is = [&name](const char16_t* wanted) { return wcsicmp16(name.c_str(), wanted) == 0; };
    // "recordunits" and "every" hold seconds, "record" and "everyunits" their units.
    if (is(u"recordunits")) {
        record.mRecordTime.mSeconds = Checked(Parsed<double>(text), IsTime, defaults.mRecordTime.mSeconds);
    } else if (is(u"record")) {
        record.mRecordTime.mUnit = static_cast<std::int32_t>(
            Checked<std::int64_t>(Parsed<std::int64_t>(text), IsTimeUnit, defaults.mRecordTime.mUnit));
    } else if (is(u"every")) {
        record.mEveryTime.mSeconds = Checked(Parsed<double>(text), IsTime, defaults.mEveryTime.mSeconds);
    } else if (is(u"everyunits")) {
        record.mEveryTime.mUnit = static_cast<std::int32_t>(
            Checked<std::int64_t>(Parsed<std::int64_t>(text), IsTimeUnit, defaults.mEveryTime.mUnit));
    } else if (is(u"from")) {
        record.mFromOn = Parsed<bool>(text).value_or(defaults.mFromOn);
    } else if (is(u"start")) {
        // Only the time of day is stored; the offset is set again when the dialog stores it.
        record.mFromTime = VYR::LocalTime(Checked(Parsed<double>(text), IsWindowStart, defaults.mFromTime.mSeconds),
                                          VYR::MissingValue);
        return true;
    } else if (is(u"end")) {
        record.mToTime =
            VYR::LocalTime(Checked(Parsed<double>(text), IsWindowEnd, defaults.mToTime.mSeconds), VYR::MissingValue);
        return true;
    } else if (is(u"everyday")) {
        record.mEveryDay = Parsed<bool>(text).value_or(defaults.mEveryDay);
    } else if (is(u"fordays")) {
        record.mForDays =
            static_cast<std::int32_t>(Checked<std::int64_t>(Parsed<std::int64_t>(text), IsDayCount, defaults.mForDays));
    }
    return false;
}

} // namespace

bool KymoSchedGlobal::ReadGlobalSettings()
{
    ComPtr<IKymoPreferenceStore> store;
    if (mHostApp == nullptr || FAILED(mHostApp->GetPreferenceStore(store.Out())) || !store)
        return false;
    if (mHwType < 0 || static_cast<std::size_t>(mHwType) >= mEntries.size())
        return true;

    ComPtr<IKymoPreferenceKey> key;
    const VYR::String keyPath(kKeyPath);
    if (FAILED(store->OpenKey(keyPath.Interface(), key.Out())) || !key)
        return true; // a first run: the defaults stay

    SchedSettingsEntry& current = mEntries[static_cast<std::size_t>(mHwType)];
    const SchedSettings defaults;
    bool windowRead = false;
    for (int read = 0; read < kMaxValuesRead; ++read) {
        VYR::String name;
        VYR::String text;
        if (key->NextValue(VYR::RepOut(name), VYR::RepOut(text)) != S_OK)
            break;
        windowRead |= ReadValue(current, defaults, name, text);
    }
    // The two times must make a window together, whichever order they came in.
    if (windowRead && !ScheduleLimits::IsWindow(current.mFromTime.mSeconds, current.mToTime.mSeconds)) {
        current.mFromTime = VYR::LocalTime(defaults.mFromTime.mSeconds, VYR::MissingValue);
        current.mToTime = VYR::LocalTime(defaults.mToTime.mSeconds, VYR::MissingValue);
    }
    // Every hardware type starts from the same schedule; each record keeps its own tag.
    for (SchedSettingsEntry& entry : mEntries) {
        if (&entry != &current)
            static_cast<SchedSettings&>(entry) = current;
    }
    return true;
}

bool KymoSchedGlobal::WriteGlobalSettings()
{
    ComPtr<IKymoPreferenceStore> store;
    if (mHostApp == nullptr || FAILED(mHostApp->GetPreferenceStore(store.Out())) || !store)
        return false;
    if (mHwType < 0 || static_cast<std::size_t>(mHwType) >= mEntries.size())
        return true;

    const SchedSettings& current = mEntries[static_cast<std::size_t>(mHwType)];
    const struct {
        const char16_t* name;
        VYR::String text;
    } values[] = {
        {u"recordunits", TextOf(current.mRecordTime.mSeconds)},
        {u"record", TextOf(current.mRecordTime.mUnit)},
        {u"every", TextOf(current.mEveryTime.mSeconds)},
        {u"everyunits", TextOf(current.mEveryTime.mUnit)},
        {u"from", TextOf(current.mFromOn)},
        {u"start", TextOf(current.mFromTime.mSeconds)},
        {u"end", TextOf(current.mToTime.mSeconds)},
        {u"everyday", TextOf(current.mEveryDay)},
        {u"fordays", TextOf(current.mForDays)},
    };
    for (const auto& value : values) {
        VYR::String path(kKeyPath);
        path.Append(VYR::String(u"\\"));
        path.Append(VYR::String(value.name));
        store->WriteValue(path.Interface(), value.text.Interface());
    }
    return true;
}

} // namespace KymoRecurra
