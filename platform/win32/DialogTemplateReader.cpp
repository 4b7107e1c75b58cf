/*
 * Turns the bytes of an extended dialog template into a Template with its Items. Read drives a
 * Cursor through the header, the optional font and then the controls, in the order in which the
 * fields are stored. Once a read would pass the end, the Cursor stays failed and further reads
 * give zeros, so Read can carry on and test Ok at a few places. Creation data is not copied: Items
 * point into the caller's bytes, which must outlive them.
 */
#include "platform/win32/DialogTemplateReader.h"

#include <cstring>

namespace DialogTemplateReader {

namespace {

constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kOrdinal = 0xFFFF;
constexpr DWORD kSetFont = 0x0040;

// The predefined classes, by ordinal from 0x80.
constexpr const char16_t* kClassNames[] = {u"Button", u"Edit", u"Static", u"ListBox", u"ScrollBar", u"ComboBox"};

class Cursor {
public:
    Cursor(const BYTE* data, std::size_t size) : mData(data), mSize(size) {}

    bool Ok() const { return mOk; }
    std::size_t Position() const { return mPos; }
    const BYTE* Here() const { return mData + mPos; }

    WORD Word()
    {
        WORD value = 0;
        Take(&value, sizeof(value));
        return value;
    }
    DWORD DWord()
    {
        DWORD value = 0;
        Take(&value, sizeof(value));
        return value;
    }
    SHORT Short() { return static_cast<SHORT>(Word()); }
    BYTE Byte()
    {
        BYTE value = 0;
        Take(&value, sizeof(value));
        return value;
    }
    std::u16string Text()
    {
        std::u16string text;
        // A read past the end gives 0 and clears mOk, so a text without a terminator ends the loop
        // too.
        for (WORD unit = Word(); mOk && unit != 0; unit = Word())
            text.push_back(static_cast<char16_t>(unit));
        return text;
    }
    // A name or an ordinal: 0 for none, 0xFFFF then a number, else a text.
    std::u16string NameOrOrdinal(WORD& ordinal)
    {
        ordinal = 0;
        // Only peeks, because the first word may be a character that Text has to read itself. At
        // the end of the data the peek gives 0, and Word then records the failure.
        const WORD first = PeekWord();
        if (first == 0) {
            Word();
            return {};
        }
        if (first == kOrdinal) {
            Word();
            ordinal = Word();
            return {};
        }
        return Text();
    }
    void Skip(std::size_t count)
    {
        // mPos never passes mSize, so this subtraction cannot wrap, while mPos + count could.
        if (count > mSize - mPos)
            mOk = false;
        else
            mPos += count;
    }
    // Items start on 4-byte boundaries of the template.
    void AlignToDWord() { Skip((4 - mPos % 4) % 4); }

private:
    WORD PeekWord() const
    {
        WORD value = 0;
        if (mOk && mSize - mPos >= sizeof(value))
            std::memcpy(&value, mData + mPos, sizeof(value));
        return value;
    }
    void Take(void* out, std::size_t count)
    {
        if (!mOk || count > mSize - mPos) {
            mOk = false;
            return;
        }
        std::memcpy(out, mData + mPos, count);
        mPos += count;
    }

    const BYTE* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
    bool mOk = true;
};

RECT Box(Cursor& in)
{
    // The template stores a size where RECT holds edges: 7, 7, 50, 14 becomes {7, 7, 57, 21}.
    const LONG x = in.Short();
    const LONG y = in.Short();
    const LONG width = in.Short();
    const LONG height = in.Short();
    return {x, y, x + width, y + height};
}

} // namespace

bool Read(const void* data, std::size_t size, Template& out, std::u16string& error)
{
    out = Template();
    if (data == nullptr) {
        error = u"no dialog template";
        return false;
    }
    Cursor in(static_cast<const BYTE*>(data), size);
    const WORD version = in.Word();
    const WORD signature = in.Word();
    if (!in.Ok() || version != 1 || signature != kExtendedSignature) {
        error = u"the dialog template is not of the extended layout (version 1, signature 0xFFFF)";
        return false;
    }
    in.DWord(); // help id
    out.exStyle = in.DWord();
    out.style = in.DWord();
    const WORD count = in.Word();
    out.box = Box(in);
    WORD ordinal = 0;
    if (!in.NameOrOrdinal(ordinal).empty() || ordinal != 0) {
        error = u"the dialog template names a menu, which dialogs here cannot have";
        return false;
    }
    out.className = in.NameOrOrdinal(ordinal);
    if (ordinal != 0) {
        error = u"the dialog template names its window class by ordinal";
        return false;
    }
    out.caption = in.Text();
    // The font fields exist only with this style bit. Reading them without it would consume bytes
    // of the first control.
    if (out.style & kSetFont) {
        out.hasFont = true;
        out.pointSize = in.Word();
        out.weight = in.Word();
        out.italic = in.Byte() != 0;
        out.charSet = in.Byte();
        out.face = in.Text();
    }
    for (WORD i = 0; i < count && in.Ok(); ++i) {
        // Position 26 moves to 28, and 28 stays. The position counts from the template's start,
        // whatever its address.
        in.AlignToDWord();
        Item item;
        in.DWord(); // help id
        item.exStyle = in.DWord();
        item.style = in.DWord();
        item.box = Box(in);
        item.id = in.DWord();
        item.className = in.NameOrOrdinal(ordinal);
        if (ordinal != 0) {
            // Accepts 0x80 to 0x85; 0x82, for example, picks index 2, "Static".
            if (ordinal < 0x80 || ordinal >= 0x80 + std::size(kClassNames)) {
                const std::string number = std::to_string(i + 1);
                error = u"control " + std::u16string(number.begin(), number.end()) +
                        u" of the dialog template has an unknown class ordinal";
                return false;
            }
            item.className = kClassNames[ordinal - 0x80];
        }
        item.text = in.NameOrOrdinal(ordinal);
        item.creationDataSize = in.Word();
        // Taken before Skip, which moves the cursor past the data.
        item.creationData = item.creationDataSize != 0 ? in.Here() : nullptr;
        in.Skip(item.creationDataSize);
        out.items.push_back(std::move(item));
    }
    // One test covers a cut anywhere after the signature. The last item in `out` may then be
    // partly filled.
    if (!in.Ok()) {
        error = u"the dialog template ends before its last control";
        return false;
    }
    return true;
}

} // namespace DialogTemplateReader
