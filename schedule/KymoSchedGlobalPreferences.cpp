// The core times of the current schedule, kept in the host's preference store under
// "vyr\Recurra" so that the next run of the host starts with the schedule of the last one.
#include "schedule/KymoSchedGlobal.h"

#include "base/IStringStream.h"
#include "base/MissingValue.h"
#include "base/OStringStream.h"
#include "host/api/IKymoPreferenceKey.h"
#include "host/api/IKymoPreferenceStore.h"
#include "platform/win32/WideChar.h"

#include <cstdint>

namespace KymoRecurra {

namespace {

constexpr char16_t kKeyPath[] = u"vyr\\Recurra";
// A store that never stops answering S_OK must not hold the host's start up forever.
constexpr int kMaxValuesRead = 1024;

// Holds one reference for as long as it lives.
template <class Interface> class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (mInterface != nullptr)
            mInterface->Release();
    }
    Interface** Out() noexcept { return &mInterface; }
    Interface* operator->() const noexcept { return mInterface; }
    explicit operator bool() const noexcept { return mInterface != nullptr; }

private:
    Interface* mInterface = nullptr;
};

// Standard extraction: a text that does not parse leaves the value at zero or false.
template <class Value> Value Parsed(const VYR::String& text)
{
    Value value{};
    VYR::IStringStream in(text);
    in >> value;
    return value;
}

template <class Value> VYR::String TextOf(const Value& value)
{
    VYR::OStringStream out;
    out << value;
    return out.str();
}

void ReadValue(SchedSettings& record, const VYR::String& name, const VYR::String& text)
{
    auto is = [&name](const char16_t* wanted) { return wcsicmp16(name.c_str(), wanted) == 0; };
    if (is(u"recordunits")) {
        record.mRecordTime.mSeconds = Parsed<double>(text);
    } else if (is(u"record")) {
        record.mRecordTime.mUnit = static_cast<std::int32_t>(Parsed<std::uint32_t>(text));
    } else if (is(u"every")) {
        record.mEveryTime.mSeconds = Parsed<double>(text);
    } else if (is(u"everyunits")) {
        record.mEveryTime.mUnit = static_cast<std::int32_t>(Parsed<std::uint32_t>(text));
    } else if (is(u"from")) {
        record.mFromOn = Parsed<bool>(text);
    } else if (is(u"start")) {
        // Only the time of day is stored; the offset is set again when the dialog stores it.
        record.mFromTime = VYR::LocalTime(Parsed<double>(text), VYR::MissingValue);
    } else if (is(u"end")) {
        record.mToTime = VYR::LocalTime(Parsed<double>(text), VYR::MissingValue);
    } else if (is(u"everyday")) {
        record.mEveryDay = Parsed<bool>(text);
    } else if (is(u"fordays")) {
        record.mForDays = Parsed<std::int32_t>(text);
    }
}

} // namespace

bool KymoSchedGlobal::ReadGlobalSettings()
{
    Held<IKymoPreferenceStore> store;
    if (mHostApp == nullptr || FAILED(mHostApp->GetPreferenceStore(store.Out())) || !store)
        return false;
    if (mHwType < 0 || static_cast<std::size_t>(mHwType) >= mEntries.size())
        return true;

    Held<IKymoPreferenceKey> key;
    const VYR::String keyPath(kKeyPath);
    if (FAILED(store->OpenKey(keyPath.Interface(), key.Out())) || !key)
        return true; // a first run: the defaults stay

    SchedSettingsEntry& current = mEntries[static_cast<std::size_t>(mHwType)];
    for (int read = 0; read < kMaxValuesRead; ++read) {
        VYR::String name;
        VYR::String text;
        if (key->NextValue(VYR::String::RepOut(name), VYR::String::RepOut(text)) != S_OK)
            break;
        ReadValue(current, name, text);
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
    Held<IKymoPreferenceStore> store;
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
