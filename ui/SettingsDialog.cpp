#include "ui/SettingsDialog.h"

#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/ScheduleLimits.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace KymoRecurra {

namespace {

namespace Limits = ScheduleLimits;

struct UnitName {
    std::u16string_view name;
    std::int32_t unit;
    double seconds; // per unit; 0 for the clock units
};

constexpr UnitName kUnits[] = {
    {u"us", kTimeUnitMicroseconds, 1e-6},
    {u"ms", kTimeUnitMilliseconds, 1e-3},
    {u"s", kTimeUnitSeconds, 1.0},
    {u"min", kTimeUnitMinutes, 60.0},
    {u"h", kTimeUnitHours, 3600.0},
    {u"m:ss", kTimeUnitClockMinSec, 0.0},
    {u"h:mm:ss", kTimeUnitClockHourMinSec, 0.0},
};
static_assert(std::size(kUnits) == Limits::kLastTimeUnit - Limits::kFirstTimeUnit + 1, "one name for every unit");

const std::set<std::u16string_view> kFieldNames = {u"record",   u"recordunit", u"every",    u"everyunit", u"window",
                                                   u"from",     u"to",         u"everyday", u"fordays",   u"autosave",
                                                   u"comments", u"panel",      u"files",    u"tx",        u"save"};

std::u16string Quoted(std::u16string_view text)
{
    return u"\"" + std::u16string(text) + u"\"";
}

std::u16string Problem(std::u16string_view field, std::u16string_view value, std::u16string_view what)
{
    return std::u16string(field) + u": " + Quoted(value) + u" " + std::u16string(what);
}

std::u16string Decimal(long long value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// "from 1 to 30": the range of a limit pair, for the errors.
std::u16string Range(double lowest, double highest)
{
    return u"from " + Decimal(static_cast<long long>(lowest)) + u" to " + Decimal(static_cast<long long>(highest));
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Digits with an optional fraction: "300", "2.5". No sign, no exponent: the edits take none.
std::optional<double> Number(std::u16string_view text, bool fractionAllowed)
{
    double value = 0.0;
    double scale = 1.0;
    bool digits = false;
    bool fraction = false;
    for (char16_t c : text) {
        if (IsDigit(c)) {
            digits = true;
            if (fraction) {
                scale /= 10.0;
                value += (c - u'0') * scale;
            } else {
                value = value * 10.0 + (c - u'0');
            }
        } else if (c == u'.' && fractionAllowed && !fraction) {
            fraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return value;
}

std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::u16string_view::npos ? std::u16string_view::npos : at - start));
        if (at == std::u16string_view::npos)
            return parts;
        start = at + 1;
    }
}

std::optional<double> Seconds(std::u16string_view text, const UnitName& unit)
{
    if (unit.seconds > 0.0) {
        std::optional<double> value = Number(text, true);
        return value ? std::optional<double>(*value * unit.seconds) : std::nullopt;
    }
    const std::vector<std::u16string_view> parts = Split(text, u':');
    const std::size_t wanted = unit.unit == kTimeUnitClockMinSec ? 2 : 3;
    if (parts.size() != wanted)
        return std::nullopt;
    double total = 0.0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::optional<double> part = Number(parts[i], i + 1 == parts.size());
        if (!part)
            return std::nullopt;
        total = total * 60.0 + *part;
    }
    return total;
}

const UnitName* FindUnit(std::u16string_view name)
{
    for (const UnitName& unit : kUnits) {
        if (unit.name == name)
            return &unit;
    }
    return nullptr;
}

const UnitName* FindUnit(std::int32_t code)
{
    for (const UnitName& unit : kUnits) {
        if (unit.unit == code)
            return &unit;
    }
    return nullptr;
}

const std::u16string* Find(const ModalScript::Fields& fields, const char16_t* name)
{
    auto found = fields.find(name);
    return found != fields.end() ? &found->second : nullptr;
}

std::u16string ReadSwitch(const ModalScript::Fields& fields, const char16_t* name, bool& target)
{
    const std::u16string* value = Find(fields, name);
    if (value == nullptr)
        return {};
    if (*value == u"on")
        target = true;
    else if (*value == u"off")
        target = false;
    else
        return Problem(name, *value, u"is neither on nor off");
    return {};
}

// A time control: its unit, then its value in that unit. A unit alone keeps the seconds.
std::u16string ReadDuration(const ModalScript::Fields& fields, const char16_t* name, const char16_t* unitName,
                            TimeUnitsValue& value, double& seconds)
{
    std::int32_t unitCode = value.mUnit;
    if (const std::u16string* unitText = Find(fields, unitName)) {
        const UnitName* unit = FindUnit(*unitText);
        if (unit == nullptr)
            return Problem(unitName, *unitText, u"is not one of us, ms, s, min, h, m:ss, h:mm:ss");
        unitCode = unit->unit;
    }
    const std::u16string* text = Find(fields, name);
    if (text == nullptr) {
        value.mUnit = unitCode;
        return {};
    }
    const UnitName* unit = FindUnit(unitCode);
    if (unit == nullptr)
        return Problem(name, *text, u"cannot be read: the unit in use is none of the dialog's");
    std::optional<double> read = Seconds(*text, *unit);
    if (!read)
        return Problem(name, *text,
                       unit->seconds > 0.0 ? u"is not a number"
                                           : u"is not clock text of the unit " + std::u16string(unit->name));
    const double whole = std::round(*read);
    if (std::fabs(*read - whole) > 1e-9 || !Limits::IsTime(whole))
        return Problem(name, *text,
                       u"is not a whole number of seconds " + Range(Limits::kShortestTime, Limits::kLongestTime));
    value = TimeUnitsValue(whole, unitCode);
    seconds = whole;
    return {};
}

std::u16string ReadTimeOfDay(const ModalScript::Fields& fields, const char16_t* name, int& hour, int& minute,
                             VYR::String& shown)
{
    const std::u16string* text = Find(fields, name);
    if (text == nullptr)
        return {};
    const std::vector<std::u16string_view> parts = Split(*text, u':');
    bool good = parts.size() == 2 || parts.size() == 3;
    int read[3] = {0, 0, 0};
    const int limits[3] = {23, 59, 59};
    for (std::size_t i = 0; good && i < parts.size(); ++i) {
        std::optional<double> part = parts[i].size() <= 2 ? Number(parts[i], false) : std::nullopt;
        good = part && *part <= limits[i];
        if (good)
            read[i] = static_cast<int>(*part);
    }
    if (!good)
        return Problem(name, *text, u"is not a time of day HH:MM or HH:MM:SS");
    hour = read[0];
    minute = read[1];
    shown = SettingsDialogStore::PickerTimeText(hour, minute);
    return {};
}

std::u16string ReadDays(const ModalScript::Fields& fields, SettingsControlValues& values)
{
    const std::u16string* text = Find(fields, u"fordays");
    if (text == nullptr)
        return {};
    std::optional<double> days = text->size() <= 2 ? Number(*text, false) : std::nullopt;
    if (!days || !Limits::IsDayCount(static_cast<std::int64_t>(*days)))
        return Problem(u"fordays", *text, u"is not a number of days " + Range(Limits::kFewestDays, Limits::kMostDays));
    values.daysText = VYR::String(text->c_str());
    return {};
}

std::u16string ReadRows(const ModalScript::Fields& fields, SettingsDialog::Controls& controls)
{
    const std::u16string* text = Find(fields, u"files");
    if (text == nullptr)
        return {};
    std::array<bool, SchedSettings::kFileCount> selected{};
    if (!text->empty()) {
        for (std::u16string_view item : Split(*text, u',')) {
            std::optional<double> row = item.size() == 1 ? Number(item, false) : std::nullopt;
            if (!row || *row >= static_cast<double>(SchedSettings::kFileCount))
                return Problem(u"files", *text, u"is not a list of row indices 0 to 7");
            const auto index = static_cast<std::size_t>(*row);
            if (!controls.hasFile[index])
                return Problem(u"files", *text,
                               u"selects row " + std::u16string(item) + u", which has no open data file");
            selected[index] = true;
        }
    }
    controls.selected = selected;
    return {};
}

// tx=1,3: the transmitters (1 to 12) of the rows that files= lists, in its order.
std::u16string ReadTransmitters(const ModalScript::Fields& fields, SettingsDialog::Controls& controls)
{
    const std::u16string* text = Find(fields, u"tx");
    if (text == nullptr)
        return {};
    const std::u16string* files = Find(fields, u"files");
    const std::vector<std::u16string_view> rows =
        files != nullptr && !files->empty() ? Split(*files, u',') : std::vector<std::u16string_view>{};
    const std::vector<std::u16string_view> numbers =
        text->empty() ? std::vector<std::u16string_view>{} : Split(*text, u',');
    if (numbers.size() != rows.size())
        return Problem(u"tx", *text, u"does not give one transmitter for each row of files=");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::optional<double> number = numbers[i].size() <= 2 ? Number(numbers[i], false) : std::nullopt;
        if (!number || *number < 1.0 || *number > 12.0)
            return Problem(u"tx", *text, u"is not a list of transmitters 1 to 12");
        const auto row = static_cast<std::size_t>(rows[i][0] - u'0');
        controls.txNumber[row] = static_cast<std::int32_t>(*number) - 1;
    }
    return {};
}

} // namespace

SettingsDialog::SettingsDialog(HWND parent, int resourceId, KymoSchedGlobal* engine,
                               std::vector<SchedSettingsEntry>* entries, bool* showPanel, std::int32_t* hwType,
                               HINSTANCE module)
    : mParent(parent), mResourceId(resourceId), mEngine(engine), mEntries(entries), mShowPanel(showPanel),
      mHwType(hwType), mModule(module)
{
    // A sub-pane left from an earlier dialog belongs to no window now.
    DeleteSubpane();
}

SettingsDialog::~SettingsDialog()
{
    DeleteSubpane();
}

void SettingsDialog::DeleteSubpane()
{
    if (mEngine != nullptr && mEngine->mProxy != nullptr)
        mEngine->mProxy->mSubpane.reset();
}

std::u16string SettingsDialog::ReadFields(const ModalScript::Fields& fields, Controls& controls)
{
    for (const auto& [name, value] : fields) {
        if (kFieldNames.count(name) == 0)
            return std::u16string(name) + u": no such field of the dialog";
    }
    SettingsControlValues& values = controls.values;
    for (const std::u16string& problem : {
             ReadDuration(fields, u"record", u"recordunit", values.record, values.recordSeconds),
             ReadDuration(fields, u"every", u"everyunit", values.every, values.everySeconds),
             ReadSwitch(fields, u"window", values.fromOn),
             ReadTimeOfDay(fields, u"from", values.fromHour, values.fromMinute, values.fromText),
             ReadTimeOfDay(fields, u"to", values.toHour, values.toMinute, values.toText),
             ReadSwitch(fields, u"everyday", values.everyDay),
             ReadDays(fields, values),
             ReadSwitch(fields, u"autosave", values.autosave),
             ReadSwitch(fields, u"comments", values.addComments),
             ReadSwitch(fields, u"panel", controls.showPanel),
             ReadRows(fields, controls),
             ReadTransmitters(fields, controls),
         }) {
        if (!problem.empty())
            return problem;
    }
    return {};
}

void SettingsDialog::Revalidate() {}

int SettingsDialog::Execute()
{
    if (mEntries == nullptr || mHwType == nullptr || mShowPanel == nullptr || *mHwType < 0 ||
        static_cast<std::size_t>(*mHwType) >= mEntries->size())
        return IDCANCEL;
    const auto current = static_cast<std::size_t>(*mHwType);
    SchedSettingsEntry& record = (*mEntries)[current];

    // What the dialog shows when it opens.
    Controls controls;
    controls.values = SettingsDialogStore::ControlValuesOf(record);
    controls.values.autosave = record.mAutosave;
    controls.showPanel = *mShowPanel;
    for (std::size_t i = 0; i < SchedSettings::kFileCount; ++i) {
        controls.selected[i] = record.mFiles[i].mSelected;
        controls.hasFile[i] = record.mFiles[i].mDocument != nullptr;
        controls.txNumber[i] = record.mFiles[i].mTxNumber;
    }

    ModalScript::Moment moment;
    moment.kind = ModalScript::kDialogKind;
    moment.caption = kCaption;
    moment.owner = mParent;
    const ModalScript::DialogAnswer answer = ModalScript::AnswerDialog(
        std::move(moment), [&controls](const ModalScript::Fields& fields) { return ReadFields(fields, controls); });
    if (answer.result != IDOK)
        return IDCANCEL;

    // OK: the sub-pane's rows first, then the controls, then the other records.
    for (std::size_t i = 0; i < SchedSettings::kFileCount; ++i) {
        record.mFiles[i].mSelected = controls.selected[i];
        record.mFiles[i].mTxNumber = controls.txNumber[i];
    }
    const int selected = SettingsDialogStore::SelectedRowCount(record);
    if (mEngine != nullptr)
        mEngine->mAutosave = controls.values.autosave;
    *mShowPanel = controls.showPanel;
    SettingsDialogStore::StoreControls(record, controls.values, selected);
    // The panel is always wanted after OK.
    *mShowPanel = true;
    SettingsDialogStore::CopyBodyToOthers(*mEntries, current);
    if (const std::u16string* savePath = Find(answer.fields, u"save"))
        WriteScheduleFile(VYR::String(savePath->c_str()));
    return IDOK;
}

} // namespace KymoRecurra
