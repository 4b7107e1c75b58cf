/*
 * Compiles a dialog described in text, one keyword a line, into the bytes of an extended dialog
 * template. ReadDialogTemplate feeds each line to ParseLine, which checks it and stores it in a
 * Source; once the file is read and the required lines are known to be there, Compile writes the
 * Source through Bytes. The lines may come in any order, and the controls keep the order they are
 * written in. Ranges are enforced while parsing, so Compile narrows values to 16 or 8 bits without
 * checking them again. Styles stay as separate set and cleared masks until Compile, because only
 * there are the implied bits added.
 */
#include "DialogTemplate.h"

#include "SourceText.h"
#include "SourceWords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace ResourceSource {

namespace {

// Compile gives this and kWsVisible to every control, so a control line need not name them; NOT
// takes them away again.
constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kDsSetFont = 0x00000040;
// The template holds the number of controls in one 16-bit word, which sets this limit.
constexpr unsigned kMaxControls = 0xFFFF;

// Serves both tables below: in kStyleNames the value is style bits, in kClassOrdinals a class
// ordinal. Lookups go from name to value only, so names may share a value, as WS_GROUP and
// WS_MINIMIZEBOX do.
struct StyleName {
    std::string_view name;
    std::uint32_t value;
};

// The style names a template may use; anything else is written as a hex number.
constexpr StyleName kStyleNames[] = {
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", 0x00020000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_EX_DLGMODALFRAME", 0x00000001},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004},
    {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_TRANSPARENT", 0x00000020},
    {"WS_EX_TOOLWINDOW", 0x00000080},
    {"WS_EX_WINDOWEDGE", 0x00000100},
    {"WS_EX_CLIENTEDGE", 0x00000200},
    {"WS_EX_CONTEXTHELP", 0x00000400},
    {"WS_EX_CONTROLPARENT", 0x00010000},
    {"WS_EX_STATICEDGE", 0x00020000},
    {"WS_EX_APPWINDOW", 0x00040000},
    {"WS_EX_NOACTIVATE", 0x08000000},
    {"DS_ABSALIGN", 0x0001},
    {"DS_SYSMODAL", 0x0002},
    {"DS_3DLOOK", 0x0004},
    {"DS_FIXEDSYS", 0x0008},
    {"DS_NOFAILCREATE", 0x0010},
    {"DS_LOCALEDIT", 0x0020},
    {"DS_SETFONT", 0x0040},
    {"DS_MODALFRAME", 0x0080},
    {"DS_NOIDLEMSG", 0x0100},
    {"DS_SETFOREGROUND", 0x0200},
    {"DS_CONTROL", 0x0400},
    {"DS_CENTER", 0x0800},
    {"DS_CENTERMOUSE", 0x1000},
    {"DS_CONTEXTHELP", 0x2000},
    {"DS_SHELLFONT", 0x0048},
    {"BS_PUSHBUTTON", 0x0000},
    {"BS_DEFPUSHBUTTON", 0x0001},
    {"BS_CHECKBOX", 0x0002},
    {"BS_AUTOCHECKBOX", 0x0003},
    {"BS_RADIOBUTTON", 0x0004},
    {"BS_3STATE", 0x0005},
    {"BS_AUTO3STATE", 0x0006},
    {"BS_GROUPBOX", 0x0007},
    {"BS_AUTORADIOBUTTON", 0x0009},
    {"BS_OWNERDRAW", 0x000B},
    {"BS_LEFTTEXT", 0x0020},
    {"BS_ICON", 0x0040},
    {"BS_BITMAP", 0x0080},
    {"BS_LEFT", 0x0100},
    {"BS_RIGHT", 0x0200},
    {"BS_CENTER", 0x0300},
    {"BS_TOP", 0x0400},
    {"BS_BOTTOM", 0x0800},
    {"BS_VCENTER", 0x0C00},
    {"BS_PUSHLIKE", 0x1000},
    {"BS_MULTILINE", 0x2000},
    {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000},
    {"SS_LEFT", 0x0000},
    {"SS_CENTER", 0x0001},
    {"SS_RIGHT", 0x0002},
    {"SS_ICON", 0x0003},
    {"SS_BLACKRECT", 0x0004},
    {"SS_GRAYRECT", 0x0005},
    {"SS_WHITERECT", 0x0006},
    {"SS_BLACKFRAME", 0x0007},
    {"SS_GRAYFRAME", 0x0008},
    {"SS_WHITEFRAME", 0x0009},
    {"SS_SIMPLE", 0x000B},
    {"SS_LEFTNOWORDWRAP", 0x000C},
    {"SS_OWNERDRAW", 0x000D},
    {"SS_BITMAP", 0x000E},
    {"SS_ETCHEDHORZ", 0x0010},
    {"SS_ETCHEDVERT", 0x0011},
    {"SS_ETCHEDFRAME", 0x0012},
    {"SS_NOPREFIX", 0x0080},
    {"SS_NOTIFY", 0x0100},
    {"SS_CENTERIMAGE", 0x0200},
    {"SS_RIGHTJUST", 0x0400},
    {"SS_REALSIZEIMAGE", 0x0800},
    {"SS_SUNKEN", 0x1000},
    {"SS_ENDELLIPSIS", 0x4000},
    {"ES_LEFT", 0x0000},
    {"ES_CENTER", 0x0001},
    {"ES_RIGHT", 0x0002},
    {"ES_MULTILINE", 0x0004},
    {"ES_UPPERCASE", 0x0008},
    {"ES_LOWERCASE", 0x0010},
    {"ES_PASSWORD", 0x0020},
    {"ES_AUTOVSCROLL", 0x0040},
    {"ES_AUTOHSCROLL", 0x0080},
    {"ES_NOHIDESEL", 0x0100},
    {"ES_READONLY", 0x0800},
    {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000},
    {"CBS_SIMPLE", 0x0001},
    {"CBS_DROPDOWN", 0x0002},
    {"CBS_DROPDOWNLIST", 0x0003},
    {"CBS_OWNERDRAWFIXED", 0x0010},
    {"CBS_OWNERDRAWVARIABLE", 0x0020},
    {"CBS_AUTOHSCROLL", 0x0040},
    {"CBS_SORT", 0x0100},
    {"CBS_HASSTRINGS", 0x0200},
    {"CBS_NOINTEGRALHEIGHT", 0x0400},
    {"CBS_DISABLENOSCROLL", 0x0800},
    {"LBS_NOTIFY", 0x0001},
    {"LBS_SORT", 0x0002},
    {"LBS_MULTIPLESEL", 0x0008},
    {"LBS_OWNERDRAWFIXED", 0x0010},
    {"LBS_OWNERDRAWVARIABLE", 0x0020},
    {"LBS_HASSTRINGS", 0x0040},
    {"LBS_USETABSTOPS", 0x0080},
    {"LBS_NOINTEGRALHEIGHT", 0x0100},
    {"LBS_EXTENDEDSEL", 0x0800},
    {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NOSEL", 0x4000},
    {"UDS_WRAP", 0x0001},
    {"UDS_SETBUDDYINT", 0x0002},
    {"UDS_ALIGNRIGHT", 0x0004},
    {"UDS_ALIGNLEFT", 0x0008},
    {"UDS_AUTOBUDDY", 0x0010},
    {"UDS_ARROWKEYS", 0x0020},
    {"UDS_HORZ", 0x0040},
    {"UDS_NOTHOUSANDS", 0x0080},
    {"DTS_UPDOWN", 0x0001},
    {"DTS_SHOWNONE", 0x0002},
    {"DTS_LONGDATEFORMAT", 0x0004},
    {"DTS_TIMEFORMAT", 0x0009},
    {"DTS_RIGHTALIGN", 0x0020},
    {"PBS_SMOOTH", 0x0001},
    {"PBS_VERTICAL", 0x0004},
    {"PBS_MARQUEE", 0x0008},
};

// The predefined classes by ordinal, as the template layout numbers them.
constexpr StyleName kClassOrdinals[] = {
    {"button", 0x80}, {"edit", 0x81}, {"static", 0x82}, {"listbox", 0x83}, {"scrollbar", 0x84}, {"combobox", 0x85},
};

// Ignores case for ASCII letters only and independently of the locale, so "Button" and "BUTTON"
// both find the ordinal of "button". Style names, in contrast, are compared exactly.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The two masks are combined as set & ~cleared, so NOT wins wherever it stands: "NOT WS_BORDER |
// WS_BORDER" leaves the border off. Keeping them apart also lets NOT remove bits that the text
// never set, such as a control's implied WS_VISIBLE.
struct StyleBits {
    std::uint32_t set = 0;
    std::uint32_t cleared = 0;
};

// "A | B | NOT C | 0x10".
StyleBits ParseStyle(const std::string& text)
{
    // The loop alternates between a term and a |, with expectTerm telling which is due. For
    // "WS_POPUP | NOT WS_BORDER" it ends with set 0x80000000 and cleared 0x00800000. An empty text
    // gives two zero masks, which is how a control line without styles is accepted.
    StyleBits bits;
    std::size_t pos = 0;
    bool expectTerm = true;
    while (true) {
        SkipBlanks(text, pos);
        if (pos == text.size())
            break;
        if (!expectTerm) {
            if (text[pos] != '|')
                throw LineError("expected | between the style's parts");
            ++pos;
            expectTerm = true;
            continue;
        }
        // A term ends at a blank or at a |, so "A|B" reads the same as "A | B".
        std::size_t end = pos;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != '|')
            ++end;
        std::string word = text.substr(pos, end - pos);
        pos = end;
        bool negated = false;
        // NOT applies to the one term after it and has to be repeated for each further one.
        // Followed directly by a | or by the end of the text, it has no word to negate and is
        // refused.
        if (word == "NOT") {
            SkipBlanks(text, pos);
            end = pos;
            while (end < text.size() && !IsBlank(text[end]) && text[end] != '|')
                ++end;
            word = text.substr(pos, end - pos);
            pos = end;
            if (word.empty())
                throw LineError("expected a style after NOT");
            negated = true;
        }
        // Either a non-negative number or a name from the table provides the value. It is optional
        // rather than 0 when unknown, because 0 is the proper value of names such as WS_OVERLAPPED
        // and SS_LEFT.
        std::optional<std::uint32_t> value;
        if (const std::optional<long long> number = Number(word); number && *number >= 0)
            value = static_cast<std::uint32_t>(*number);
        for (const StyleName& style : kStyleNames) {
            if (style.name == word)
                value = style.value;
        }
        if (!value)
            throw LineError("unknown style '" + word + "' (give a known name or a number)");
        (negated ? bits.cleared : bits.set) |= *value;
        expectTerm = false;
    }
    if (expectTerm && (bits.set != 0 || bits.cleared != 0))
        throw LineError("expected a style after |");
    return bits;
}

// Collects the template in little-endian order, independent of the host. Its start is the start of
// the template, so the buffer's size is also the current offset, which AlignToDWord depends on.
class Bytes {
public:
    void Word(unsigned value)
    {
        mBytes.push_back(static_cast<unsigned char>(value & 0xFF));
        mBytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    }
    void DWord(std::uint32_t value)
    {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    void Byte(unsigned value) { mBytes.push_back(static_cast<unsigned char>(value)); }
    // Writes each UTF-16 unit as a word and then a zero word. An empty text is therefore a single
    // zero word, which the layout reads as an empty string.
    void Text(const std::u16string& text)
    {
        for (char16_t unit : text)
            Word(unit);
        Word(0);
    }
    // Adds 0 to 3 zero bytes: at offset 30 it adds two, at 32 none.
    void AlignToDWord()
    {
        while (mBytes.size() % 4 != 0)
            mBytes.push_back(0);
    }
    // Moves the buffer out, so call it last; the object's contents are not to be relied on
    // afterwards.
    std::vector<unsigned char> Take() { return std::move(mBytes); }

private:
    std::vector<unsigned char> mBytes;
};

struct Control {
    std::uint32_t id = 0;
    std::string className; // as written
    std::u16string text;
    // In the order x, y, width, height, which is also the order Compile writes them in.
    int box[4] = {};
    StyleBits style;
};

// The initial values stand for whatever the font line leaves out after the face: normal weight,
// upright, character set 1. Nothing here reaches the template unless there was a font line.
struct Font {
    unsigned points = 0;
    unsigned weight = 400;
    unsigned italic = 0;
    unsigned charset = 1;
    std::u16string face;
};

// Each optional line number does two jobs: it tells whether that keyword was given, and it names
// the earlier line when the keyword comes again.
struct Source {
    std::optional<std::size_t> dialogLine;
    unsigned id = 0;
    // Alternative to the id: a dialog line gives one or the other, so a named dialog keeps id 0
    // and a numbered one an empty name.
    std::u16string name;
    std::optional<std::size_t> languageLine;
    unsigned language = 0;
    std::optional<std::size_t> sizeLine;
    int width = 0;
    int height = 0;
    std::optional<std::size_t> captionLine;
    std::u16string caption;
    std::optional<std::size_t> fontLine;
    Font font;
    std::optional<std::size_t> styleLine;
    StyleBits style;
    std::optional<std::size_t> exStyleLine;
    StyleBits exStyle;
    std::vector<Control> controls;
    std::map<std::uint32_t, std::size_t> controlLines; // by id, for duplicates
};

// Refuses a second line of the same keyword instead of letting it overwrite the first. It runs
// before the line's values are read, so a repeat is reported even when its values are malformed
// too.
void Once(std::optional<std::size_t>& seen, std::size_t line, const std::string& keyword)
{
    if (seen)
        throw LineError(keyword + " already given on line " + std::to_string(*seen));
    seen = line;
}

// Positions may be negative, sizes may not; both ranges fit the signed 16-bit fields of the
// template. `what` names the value in error messages.
int Coordinate(Cursor& cursor, const char* what, bool size)
{
    return static_cast<int>(NumberIn(cursor.Word(what), size ? 0 : -32768, 32767, what));
}

// Admitting only ASCII is what lets Compile widen the name to UTF-16 one character at a time. The
// # allows names such as #32770, the system's dialog class.
bool IsClassName(const std::string& name)
{
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '#')
            return false;
    }
    return !name.empty();
}

void ParseLine(const std::string& line, std::size_t number, Source& source)
{
    std::size_t start = 0;
    if (!StartOfContent(line, start))
        return;
    Cursor cursor(line);
    const std::string keyword = cursor.Word("a keyword");
    if (keyword == "dialog") {
        Once(source.dialogLine, number, keyword);
        if (cursor.AtQuote()) {
            source.name = cursor.Text("dialog name");
            if (source.name.empty())
                throw LineError("empty dialog name");
        } else {
            source.id =
                static_cast<unsigned>(NumberIn(cursor.Word("a dialog id or quoted name"), 1, 0xFFFF, "dialog id"));
        }
        cursor.End("the dialog id");
    } else if (keyword == "language") {
        Once(source.languageLine, number, keyword);
        const std::string word = cursor.Word("a language in hex");
        // The prefix makes the word hex, so 0409 gives 0x0409 and not decimal 409.
        source.language = static_cast<unsigned>(NumberIn("0x" + word, 0, 0xFFFF, "language"));
        cursor.End("the language");
    } else if (keyword == "size") {
        Once(source.sizeLine, number, keyword);
        source.width = Coordinate(cursor, "width", true);
        source.height = Coordinate(cursor, "height", true);
        cursor.End("the height");
    } else if (keyword == "caption") {
        Once(source.captionLine, number, keyword);
        source.caption = cursor.Text("caption");
        cursor.End("the caption");
    } else if (keyword == "font") {
        Once(source.fontLine, number, keyword);
        source.font.points = static_cast<unsigned>(NumberIn(cursor.Word("a point size"), 1, 0xFFFF, "point size"));
        source.font.face = cursor.Text("font face");
        if (source.font.face.empty())
            throw LineError("empty font face");
        // The extras are told apart by position alone: weight, then italic, then character set. A
        // single 700 after the face is a weight, and giving a character set means writing the two
        // before it as well.
        if (!cursor.AtEnd())
            source.font.weight = static_cast<unsigned>(NumberIn(cursor.Word("a weight"), 0, 1000, "weight"));
        if (!cursor.AtEnd())
            source.font.italic = static_cast<unsigned>(NumberIn(cursor.Word("italic"), 0, 1, "italic"));
        if (!cursor.AtEnd())
            source.font.charset =
                static_cast<unsigned>(NumberIn(cursor.Word("a character set"), 0, 255, "character set"));
        cursor.End("the font");
    } else if (keyword == "style") {
        Once(source.styleLine, number, keyword);
        // The style takes all that is left of the line, so there is no check for trailing words;
        // ParseStyle refuses what it does not know.
        source.style = ParseStyle(cursor.Rest());
    } else if (keyword == "exstyle") {
        Once(source.exStyleLine, number, keyword);
        source.exStyle = ParseStyle(cursor.Rest());
    } else if (keyword == "control") {
        // Tested before the control is added, so the 65535th still gets in.
        if (source.controls.size() == kMaxControls)
            throw LineError("more than 65535 controls");
        Control control;
        const long long id = NumberIn(cursor.Word("a control id"), -1, 0xFFFF, "control id");
        // An id of -1 becomes 0xFFFFFFFF, the extended template's 32-bit form of -1.
        control.id = static_cast<std::uint32_t>(id);
        // Controls that nobody needs to look up can all have the id -1, so it is kept out of the
        // duplicate check. Any other id may be used once.
        if (id != -1) {
            // When the id is already there, try_emplace leaves the entry alone, so `it` still
            // gives the line of the first use for the message.
            auto [it, added] = source.controlLines.try_emplace(control.id, number);
            if (!added)
                throw LineError("control id " + std::to_string(id) + " already used on line " +
                                std::to_string(it->second));
        }
        control.className = cursor.Word("a control class");
        if (!IsClassName(control.className))
            throw LineError("control class '" + control.className + "' is not a name of letters, digits and _");
        control.text = cursor.Text("control text");
        control.box[0] = Coordinate(cursor, "x", false);
        control.box[1] = Coordinate(cursor, "y", false);
        control.box[2] = Coordinate(cursor, "width", true);
        control.box[3] = Coordinate(cursor, "height", true);
        control.style = ParseStyle(cursor.Rest());
        source.controls.push_back(std::move(control));
    } else {
        throw LineError("unknown line '" + keyword + "'");
    }
}

// Writes the fields in the fixed order of the DLGTEMPLATEEX layout. Readers find each field by
// what precedes it, so leaving one out or swapping two shifts everything after it.
std::vector<unsigned char> Compile(const Source& source)
{
    Bytes out;
    std::uint32_t style = source.style.set & ~source.style.cleared;
    // DS_SETFONT tells the reader that the font fields follow the caption, so it has to be on
    // whenever they are written. Adding it after the cleared bits are removed means that NOT
    // DS_SETFONT cannot undo it.
    if (source.fontLine)
        style |= kDsSetFont;
    out.Word(1);      // dlgVer
    out.Word(0xFFFF); // signature of the extended layout
    out.DWord(0);     // helpID
    out.DWord(source.exStyle.set & ~source.exStyle.cleared);
    out.DWord(style);
    out.Word(static_cast<unsigned>(source.controls.size()));
    out.Word(0); // x
    out.Word(0); // y
    out.Word(static_cast<unsigned>(source.width));
    out.Word(static_cast<unsigned>(source.height));
    // Menu and class are variable-length fields in which a lone zero word means none given; for
    // the class that selects the standard dialog class.
    out.Word(0); // no menu
    out.Word(0); // the dialog class
    out.Text(source.caption);
    // The font fields have no marker of their own: without a font line nothing is written here,
    // not even zeros, and the controls come straight after the caption.
    if (source.fontLine) {
        out.Word(source.font.points);
        out.Word(source.font.weight);
        out.Byte(source.font.italic);
        out.Byte(source.font.charset);
        out.Text(source.font.face);
    }
    for (const Control& control : source.controls) {
        // Every control entry must start on a four-byte boundary, while the texts before it end at
        // any even offset. The padding belongs ahead of each entry, so none is added after the
        // last.
        out.AlignToDWord();
        out.DWord(0); // helpID
        out.DWord(0); // exStyle
        // The cleared bits go last so that NOT reaches the implied styles too. "WS_TABSTOP | NOT
        // WS_VISIBLE" gives 0x50010000 & ~0x10000000, which is 0x40010000.
        out.DWord((kWsChild | kWsVisible | control.style.set) & ~control.style.cleared);
        // The mask keeps the low 16 bits of a negative position, its two's complement form: -1 is
        // written as 0xFFFF.
        for (int part : control.box)
            out.Word(static_cast<unsigned>(part) & 0xFFFF);
        // The extended layout has a 32-bit id here, unlike the 16-bit one of the older template.
        out.DWord(control.id);
        std::optional<unsigned> ordinal;
        for (const StyleName& known : kClassOrdinals) {
            if (SameLetters(known.name, control.className))
                ordinal = known.value;
        }
        // A word of 0xFFFF announces an ordinal instead of a name, so "button" becomes 0xFFFF
        // 0x0080. A class not in kClassOrdinals is written as text, with the case it had in the
        // source.
        if (ordinal) {
            out.Word(0xFFFF);
            out.Word(*ordinal);
        } else {
            out.Text(std::u16string(control.className.begin(), control.className.end()));
        }
        out.Text(control.text);
        out.Word(0); // no creation data
    }
    return out.Take();
}

} // namespace

DialogTemplate ReadDialogTemplate(const std::string& path)
{
    Source source;
    ReadLines(path, [&](const std::string& line, std::size_t number) { ParseLine(line, number, source); });
    // Required lines can be checked only after the last line, as they may stand anywhere in the
    // file. Caption, font, styles, language and controls may all be missing.
    if (!source.dialogLine)
        throw std::runtime_error(path + ": error: no dialog line (dialog <id> or dialog \"NAME\")");
    // The test is on the line and not on the measures, because a size of 0 0 is accepted.
    if (!source.sizeLine)
        throw std::runtime_error(path + ": error: no size line (size <width> <height>)");
    DialogTemplate result;
    result.bytes = Compile(source);
    result.id = source.id;
    result.name = source.name;
    result.language = source.language;
    result.sourceName = FileName(path);
    return result;
}

} // namespace ResourceSource
