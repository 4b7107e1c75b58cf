/*
 * Translates between the field names a scenario writes and the control ids of the settings dialog.
 * On the way in, SettingsDialogRounds checks the named values and sorts them into rounds of
 * control actions, ordered so that a control is enabled before it is used. On the way out,
 * SettingsFieldOfControl maps an id back to a field name; SettingsFieldError uses it to reword a
 * refused answer and MarkedSettingsFields to name what the dialog marks. Both directions share the
 * id constants, so a changed id must fit both.
 */
#include "host/cli/scenario/SettingsDialogAnswer.h"

#include "host/cli/scenario/ScenarioError.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Kymorex {

namespace {

// Control ids of the settings dialog (template 166) and of the plain sub-pane (template 167).
constexpr int kRecordEdit = 1094;
constexpr int kRecordUnits = 1110;
constexpr int kRecordMarker = 1153;
constexpr int kRecordEditMarker = 1150;
constexpr int kEveryEdit = 1096;
constexpr int kEveryUnits = 1109;
constexpr int kEveryMarker = 1154;
constexpr int kEveryEditMarker = 1151;
constexpr int kFromBox = 1078;
constexpr int kFromPicker = 1139;
constexpr int kToPicker = 1140;
constexpr int kEveryDayRadio = 1171;
constexpr int kForDaysRadio = 1172;
constexpr int kDaysEdit = 1098;
constexpr int kDaysMarker = 1155;
constexpr int kAutosaveBox = 1174;
constexpr int kAutosaveMarker = 1183;
constexpr int kCommentsBox = 1173;
constexpr int kSavePathEdit = 1097;
constexpr int kSaveButton = 11;
// Bounds the row indexes in AddRows and the id ranges tested further down.
constexpr int kRowCount = 8;
// Each row takes two ids in turn, its check box and its transmitter list: row 3 has 1121 and 1122.
constexpr int kFirstRowBox = 1115; // row i: 1115 + 2 i
// Markers take one id per row, so row 3 has 1178.
constexpr int kFirstRowMarker = 1175;
constexpr int kNoFileMarker = 1185;
constexpr int kHighestTx = 12;

// SettingsDialogRounds refuses a name that is not listed here, so a new field needs an entry as
// well as its handling.
constexpr std::string_view kFieldNames[] = {"record",   "recordunit", "every",    "everyunit", "window",
                                            "from",     "to",         "everyday", "fordays",   "autosave",
                                            "comments", "panel",      "files",    "tx",        "save"};

// A unit as the scenario names it and as the unit list shows it.
struct Unit {
    // Matched against the scenario's text, while `shown` is what gets picked in the list: "min"
    // picks "minutes".
    std::u16string_view name;
    std::u16string_view shown;
    // True when the edit takes text with colons instead of a plain number.
    bool clock;
};
constexpr Unit kUnits[] = {
    {u"s", u"s", false},         {u"min", u"minutes", false},     {u"h", u"hours", false},
    {u"m:ss", u"m:ss", true},    {u"h:mm:ss", u"h:mm:ss", true},
};

std::string Text(std::u16string_view text)
{
    return Utf16ToUtf8(text);
}

// Builds messages such as: every: "abc" is not a number. It never returns, so callers may rely on
// the value being good afterwards.
[[noreturn]] void Refuse(std::u16string_view field, std::u16string_view value, const std::string& what)
{
    throw ScenarioError(Text(field) + ": \"" + Text(value) + "\" " + what);
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsDigits(std::u16string_view text)
{
    // Empty text is no number; this is what makes ".5" and "5:" fail in the functions built on
    // this one.
    if (text.empty())
        return false;
    for (char16_t c : text) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

// Digits with an optional fraction: "300", "2.5".
bool IsNumber(std::u16string_view text)
{
    const std::size_t point = text.find(u'.');
    if (point == std::u16string_view::npos)
        return IsDigits(text);
    // "2." passes because nothing has to follow the point, ".5" fails because something has to
    // stand before it, and "1.2.3" fails because the rest still holds a point.
    return IsDigits(text.substr(0, point)) && (point + 1 == text.size() || IsDigits(text.substr(point + 1)));
}

// Returns one part more than there are separators, so empty text gives one empty part and "1,"
// gives "1" and "". The parts are views into `text` and must not outlive it.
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

// Clock text of the unit: m:ss or h:mm:ss, the last part may have a fraction.
bool IsClockText(std::u16string_view text, std::u16string_view unit)
{
    const std::vector<std::u16string_view> parts = Split(text, u':');
    // Any unit other than m:ss is taken to be h:mm:ss, so callers pass only those two.
    if (parts.size() != (unit == u"m:ss" ? 2u : 3u))
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Only the last part may have a fraction: "5:00.5" passes, "5.5:00" does not.
        if (!(i + 1 == parts.size() ? IsNumber(parts[i]) : IsDigits(parts[i])))
            return false;
    }
    return true;
}

// Null for an unknown name; otherwise a pointer into the constant table, which stays valid.
const Unit* FindUnit(std::u16string_view name)
{
    for (const Unit& unit : kUnits) {
        if (unit.name == name)
            return &unit;
    }
    return nullptr;
}

// Null means the field was not given, which differs from a field given with an empty value:
// "files=" unchecks every row, while no files field leaves the rows alone.
const std::u16string* Find(const ModalScript::Fields& fields, const char16_t* name)
{
    const auto found = fields.find(name);
    return found != fields.end() ? &found->second : nullptr;
}

// Fields of a round are keyed by control id in decimal text, as in "1094".
std::u16string Id(int id)
{
    return Utf8ToUtf16(std::to_string(id));
}

// Empty when the field was not given, so callers test for that before they touch a control.
std::u16string OnOff(const ModalScript::Fields& fields, const char16_t* name)
{
    const std::u16string* value = Find(fields, name);
    if (value == nullptr)
        return {};
    if (*value != u"on" && *value != u"off")
        Refuse(name, *value, "is neither on nor off");
    return *value;
}

bool IsTimeOfDay(std::u16string_view text)
{
    const std::vector<std::u16string_view> parts = Split(text, u':');
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    // The highest hour, minute and second, by position.
    const int limits[3] = {23, 59, 59};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The size and digit tests must come first, because the sum reads both characters
        // directly: "17" gives 1 * 10 + 7.
        if (parts[i].size() != 2 || !IsDigits(parts[i]) || (parts[i][0] - u'0') * 10 + (parts[i][1] - u'0') > limits[i])
            return false;
    }
    return true;
}

// A time control: the unit picked, then the text typed into its edit.
void AddTime(const ModalScript::Fields& named, const char16_t* name, const char16_t* unitName, int edit, int units,
             DialogRound& picks, DialogRound& typing)
{
    // Stays null when no unit was named; the dialog then keeps the unit it shows, which is not
    // known here.
    const Unit* unit = nullptr;
    if (const std::u16string* unitText = Find(named, unitName)) {
        unit = FindUnit(*unitText);
        if (unit == nullptr)
            Refuse(unitName, *unitText, "is not one of s, min, h, m:ss, h:mm:ss");
        // Goes into the earlier round, so the unit is already chosen when the time is typed.
        picks.fields[Id(units)] = std::u16string(unit->shown);
    }
    const std::u16string* text = Find(named, name);
    // A unit without a time is allowed and changes only the list.
    if (text == nullptr)
        return;
    // A named clock unit demands its own form. In the other cases a plain number or clock text of
    // either form is accepted.
    if (unit != nullptr && unit->clock) {
        if (!IsClockText(*text, unit->name))
            Refuse(name, *text, "is not clock text of the unit " + Text(unit->name));
    } else if (!IsNumber(*text) && !IsClockText(*text, u"m:ss") && !IsClockText(*text, u"h:mm:ss")) {
        Refuse(name, *text, "is not a number");
    }
    typing.fields[Id(edit)] = *text;
}

// A control of the sub-pane, a dialog inside the dialog.
std::u16string PaneId(int id)
{
    // The prefix keeps the pane's ids apart from equal ids in the dialog itself.
    return u"pane." + Id(id);
}

// files=0,1: the rows checked, every other row unchecked; tx=1,3 then picks their transmitters.
void AddRows(const ModalScript::Fields& named, DialogRound& clicks, DialogRound& picks)
{
    const std::u16string* files = Find(named, u"files");
    const std::u16string* tx = Find(named, u"tx");
    // Without files= no row is touched, and tx= has no rows to refer to.
    if (files == nullptr) {
        if (tx != nullptr)
            Refuse(u"tx", *tx, "needs files= for the rows that it gives transmitters to");
        return;
    }
    std::array<bool, kRowCount> selected{};
    // Keeps the rows in the order written, because tx= is matched to them by position.
    std::vector<int> rows;
    // Splitting empty text would give one empty item and be refused, but "files=" is a valid way
    // to uncheck every row.
    if (!files->empty()) {
        for (std::u16string_view item : Split(*files, u',')) {
            // One character is enough for an index from 0 to 7, so "10" and "" both fail on size.
            if (item.size() != 1 || item[0] < u'0' || item[0] >= u'0' + kRowCount)
                Refuse(u"files", *files, "is not a list of row indices 0 to 7");
            rows.push_back(item[0] - u'0');
            // A row listed twice is checked once, but it counts twice in `rows` and so needs two
            // transmitters, of which the later one stays.
            selected[static_cast<std::size_t>(rows.back())] = true;
        }
    }
    // Every row gets an explicit state, so the result does not depend on what the dialog showed:
    // files=0,2 sets pane.1115 and pane.1119 on and the other six off.
    for (int row = 0; row < kRowCount; ++row)
        clicks.fields[PaneId(kFirstRowBox + 2 * row)] = selected[static_cast<std::size_t>(row)] ? u"on" : u"off";
    if (tx == nullptr)
        return;
    // Empty text again means no items, so "files= tx=" is consistent.
    const std::vector<std::u16string_view> numbers = tx->empty() ? std::vector<std::u16string_view>{} : Split(*tx, u',');
    if (numbers.size() != rows.size())
        Refuse(u"tx", *tx, "does not give one transmitter for each row of files=");
    // files=0,2 tx=1,3 puts "Tx 1" into pane.1116 and "Tx 3" into pane.1120.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::u16string_view number = numbers[i];
        // Size and digits are tested before std::stoi, which therefore cannot throw here.
        if (number.size() > 2 || !IsDigits(number) || std::stoi(Text(number)) < 1 || std::stoi(Text(number)) > kHighestTx)
            Refuse(u"tx", *tx, "is not a list of transmitters 1 to 12");
        // Row i's transmitter list, beside its check box.
        picks.fields[PaneId(kFirstRowBox + 1 + 2 * rows[i])] = u"Tx " + std::u16string(number);
    }
}

} // namespace

// Checks all fields first and returns the rounds in the order to play them; the last one presses
// `press`. Any refusal throws before a round is returned, so no partial answer gets out.
std::vector<DialogRound> SettingsDialogRounds(const ModalScript::Fields& named, int press)
{
    // Names are checked before values, because the code below looks up only the names it knows and
    // would silently pass over a misspelt one.
    for (const auto& [name, value] : named) {
        bool known = false;
        for (std::string_view field : kFieldNames)
            known = known || Text(name) == field;
        if (!known)
            throw ScenarioError(Text(name) + ": no such field of the dialog (kymorex help lists the dialog's fields)");
    }

    DialogRound picks;   // the unit lists
    DialogRound clicks;  // boxes and radio buttons, which enable what is typed or picked
    DialogRound txPicks; // the rows' transmitter lists, enabled by the rows' boxes
    DialogRound typing;  // edits and pickers
    AddTime(named, u"record", u"recordunit", kRecordEdit, kRecordUnits, picks, typing);
    AddTime(named, u"every", u"everyunit", kEveryEdit, kEveryUnits, picks, typing);

    const std::u16string window = OnOff(named, u"window");
    if (!window.empty())
        clicks.fields[Id(kFromBox)] = window;
    for (const char16_t* name : {u"from", u"to"}) {
        const std::u16string* text = Find(named, name);
        if (text == nullptr)
            continue;
        if (!IsTimeOfDay(*text))
            Refuse(name, *text, "is not a time of day HH:MM or HH:MM:SS");
        // Only an explicit window=off conflicts; without a window field the dialog's own state is
        // left to decide.
        if (window == u"off")
            Refuse(name, *text, "is a time of the window, which window=off switches off");
        typing.fields[Id(name == std::u16string_view(u"from") ? kFromPicker : kToPicker)] = *text;
    }

    const std::u16string everyDay = OnOff(named, u"everyday");
    // The two radio buttons exclude each other, so "off" means clicking the other one on, not
    // switching this one off.
    if (!everyDay.empty())
        clicks.fields[Id(everyDay == u"on" ? kEveryDayRadio : kForDaysRadio)] = u"on";
    if (const std::u16string* days = Find(named, u"fordays")) {
        if (days->size() > 2 || !IsDigits(*days))
            Refuse(u"fordays", *days, "is not a number of days from 1 to 30");
        // Refused because the two fields contradict each other; fordays without everyday is
        // accepted and does not click the radio button by itself.
        if (everyDay == u"on")
            Refuse(u"fordays", *days, "is a number of days, which everyday=on does not use");
        typing.fields[Id(kDaysEdit)] = *days;
    }

    const std::u16string autosave = OnOff(named, u"autosave");
    if (!autosave.empty())
        clicks.fields[Id(kAutosaveBox)] = autosave;
    const std::u16string comments = OnOff(named, u"comments");
    if (!comments.empty())
        clicks.fields[Id(kCommentsBox)] = comments;
    // The Show panel box is hidden and the panel is wanted after OK whatever it says.
    OnOff(named, u"panel");
    AddRows(named, clicks, txPicks);

    // For record=5:00 recordunit=m:ss the result is three rounds: 1110 picks "m:ss", 1094 gets
    // "5:00", and the last round presses the button.
    std::vector<DialogRound> rounds;
    // This order matters: units before times, boxes before the lists and edits they enable. Rounds
    // with no fields are left out.
    for (DialogRound* round : {&picks, &clicks, &txPicks, &typing}) {
        if (!round->fields.empty())
            rounds.push_back(std::move(*round));
    }
    // Comes after all other fields, so the schedule is saved with the values just set, and has its
    // own round because it presses its own button.
    if (const std::u16string* path = Find(named, u"save")) {
        if (path->empty())
            Refuse(u"save", *path, "is no path of a settings file");
        DialogRound save;
        save.fields[Id(kSavePathEdit)] = *path;
        save.press = kSaveButton;
        rounds.push_back(std::move(save));
    }
    // Added even when no field was given, so an answer has at least this one round.
    rounds.push_back(DialogRound{press, {}});
    return rounds;
}

// Several controls share a name: a unit list reports as its time field and each marker as the
// field it marks. An id that belongs to no field gives an empty string.
std::string SettingsFieldOfControl(int id)
{
    switch (id) {
    case kRecordEdit:
    case kRecordUnits:
    case kRecordMarker:
    case kRecordEditMarker:
        return "record";
    case kEveryEdit:
    case kEveryUnits:
    case kEveryMarker:
    case kEveryEditMarker:
        return "every";
    case kFromBox:
        return "window";
    case kFromPicker:
        return "from";
    case kToPicker:
        return "to";
    // Both radio buttons are driven by everyday=, so either one is reported under that name.
    case kEveryDayRadio:
    case kForDaysRadio:
        return "everyday";
    case kDaysEdit:
    case kDaysMarker:
        return "fordays";
    case kAutosaveBox:
    case kAutosaveMarker:
        return "autosave";
    case kCommentsBox:
        return "comments";
    case kSavePathEdit:
    case kSaveButton:
        return "save";
    case kNoFileMarker:
        return "files";
    default:
        break;
    }
    // The offset from the first box tells the two apart: 1117 is 2 away and even, a box; 1118 is 3
    // away and odd, a transmitter list.
    if (id >= kFirstRowBox && id < kFirstRowBox + 2 * kRowCount)
        return (id - kFirstRowBox) % 2 == 0 ? "files" : "tx";
    if (id >= kFirstRowMarker && id < kFirstRowMarker + kRowCount)
        return "files";
    return {};
}

// Rewords "field pane.1117: ..." as "files (control pane.1117): ...". Text that does not have this
// form, or whose id has no field name, comes back unchanged.
std::string SettingsFieldError(const std::string& error)
{
    constexpr std::string_view kLead = "field ";
    if (error.compare(0, kLead.size(), kLead) != 0)
        return error;
    // From here `at` moves past the optional prefix and the digits, and must end on the colon.
    std::size_t at = kLead.size();
    if (error.compare(at, 5, "pane.") == 0)
        at += 5;
    const std::size_t digits = at;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9')
        ++at;
    // At least one digit is needed for std::stoi, and the limit of six keeps the number within
    // int.
    if (at == digits || at - digits > 6 || error.compare(at, 1, ":") != 0)
        return error;
    const std::string field = SettingsFieldOfControl(std::stoi(error.substr(digits, at - digits)));
    if (field.empty())
        return error;
    // The middle part is cut from the original text, so it keeps the "pane." prefix; the rest,
    // from the colon on, follows as it was.
    return field + " (control " + error.substr(kLead.size(), at - kLead.size()) + ")" + error.substr(at);
}

// Walks the dialog's child windows and returns the field of each visible marker, once per field
// and in the order found. It needs a live dialog, so it has to be called while the dialog is still
// open.
std::vector<std::string> MarkedSettingsFields(HWND dialog)
{
    std::vector<std::string> fields;
    // The dialog's own markers, and the pane's (whose ids the dialog may use for other controls).
    const auto visit = [&fields](HWND window, bool inPane, const auto& self) -> void {
        // A lambda cannot name itself, so it is handed in as `self` for the one step down into the
        // pane.
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            const int id = GetDlgCtrlID(child);
            // The level decides which ids count as markers, as the same number may mean something
            // else on the other level.
            const bool marker = inPane ? id == kNoFileMarker || (id >= kFirstRowMarker && id < kFirstRowMarker + kRowCount)
                                       : id == kRecordMarker || id == kRecordEditMarker || id == kEveryMarker ||
                                             id == kEveryEditMarker || id == kDaysMarker || id == kAutosaveMarker;
            // IsWindowVisible also takes the parents into account, so markers in a hidden pane are
            // not reported.
            const std::string field = marker && IsWindowVisible(child) ? SettingsFieldOfControl(id) : std::string();
            // Several row markers all stand for "files", which should appear only once.
            if (!field.empty() && std::find(fields.begin(), fields.end(), field) == fields.end())
                fields.push_back(field);
            char16_t className[16] = {};
            // "#32770" is the window class of Windows dialogs, which is how the pane is told from
            // ordinary controls. With `inPane` set, the search goes no deeper.
            if (!inPane && GetClassNameW(child, className, 16) != 0 && std::u16string_view(className) == u"#32770")
                self(child, true, self);
        }
    };
    visit(dialog, false, visit);
    return fields;
}

// Written by hand, so a change to the field names, the units or the limits checked above has to be
// made here too.
const char* SettingsDialogFieldsHelp()
{
    return "The settings dialog's fields, for answer dialog \"Recurra Settings\" OK NAME=VALUE ...\n"
           "(name=value pairs separated by blanks; a field not given keeps what the dialog shows). Each\n"
           "field is what the user does in the dialog: units are picked first, then boxes and radio\n"
           "buttons are clicked, then times and days are typed; save= then clicks Save Schedule.\n"
           "  record=N recordunit=UNIT  the recording time: N in UNIT, one of s, min, h, m:ss, h:mm:ss\n"
           "                            (the clock units take clock text: record=5:00 recordunit=m:ss)\n"
           "  every=N everyunit=UNIT    the time from one pass of recordings to the next, likewise;\n"
           "                            the dialog takes whole seconds from 1 s to 7 days (604800 s)\n"
           "  window=on|off             the daily time window (the From box)\n"
           "  from=HH:MM to=HH:MM       its start and end on the 24-hour clock (:SS may follow and does not\n"
           "                            count); an end not after the start is on the next day\n"
           "  everyday=on|off           every day, or\n"
           "  fordays=N                 for N days, 1 to 30 (with everyday=off)\n"
           "  autosave=on|off           save the data files after each recording\n"
           "  comments=on|off           write a comment into the data file at each start and stop\n"
           "  panel=on|off              the hidden Show panel box: the panel opens after OK all the same\n"
           "  files=0,1                 the data-file rows checked, 0 to 7, each showing an open data file\n"
           "                            (a data file opened takes the first free row); the others unchecked\n"
           "  tx=1,3                    with a pod: the transmitter, 1 to 12, of each row files= lists, in order\n"
           "  save=PATH.vyrsched        before OK, the schedule written to that settings file, as the dialog's\n"
           "                            Save Schedule button writes it (open PATH.vyrsched loads it again)\n"
           "A field of a wrong name or form fails the answer's line before the scenario runs. A value that\n"
           "the dialog refuses shows its invalid-settings dialog, and the step that opened the dialog fails\n"
           "with the fields that the dialog marks.\n"
           "For example:\n"
           "  answer dialog \"Recurra Settings\" OK record=300 recordunit=s every=3600 everyunit=s window=on\n"
           "      from=09:00 to=17:00 everyday=off fordays=2 autosave=on comments=on files=0,1\n"
           "  (all on one line)\n";
}

} // namespace Kymorex
