#include "base/String.h"
#include "base/StringOut.h"

#include "base/XVYR.h"
#include "base/xmsg.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/WideChar.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace VYR {

using VYRString::kImplementationId;
using VYRString::kMinCapacity;
using VYRString::StringRep;
using VYRString::StringRepBase;

namespace {

using Traits = std::char_traits<char16_t>;

// Lengths stay within what the interface's LONG values can report.
constexpr std::size_t kMaxLength = 0x7FFFFFFF;
// Appended texts up to this many units are copied unit by unit.
constexpr std::size_t kShortCopy = 8;

[[noreturn, gnu::noinline, gnu::cold]] void ThrowTooBig()
{
    throw xmsg("VYR::String size too big");
}

inline ULONG CheckedLength(std::size_t units)
{
    if (units > kMaxLength)
        ThrowTooBig();
    return static_cast<ULONG>(units);
}

StringRepBase* EmptyRef() noexcept
{
    StringRep* empty = StringRep::Empty();
    InterlockedIncrement(&empty->refCount);
    return empty;
}

StringRep* NewRep(ULONG capacity)
{
    return StringRep::Create(std::max(kMinCapacity, capacity));
}

StringRepBase* RepWithText(const OLECHAR* text, std::size_t characters)
{
    ULONG length = CheckedLength(characters + 1);
    StringRep* rep = NewRep(length);
    Traits::copy(rep->Text(), text, characters);
    rep->Text()[characters] = 0;
    rep->length = length;
    return rep;
}

// A copy of the first length units of rep in a new representation of the given capacity.
StringRepBase* CopyOf(const StringRepBase* rep, ULONG capacity)
{
    StringRep* copy = NewRep(std::max(capacity, rep->length));
    Traits::copy(copy->Text(), rep->Text(), rep->length);
    copy->length = rep->length;
    return copy;
}

// Appends need room for 1.5 times the new length so that repeated appends stay linear.
ULONG Grown(ULONG length)
{
    return static_cast<ULONG>(static_cast<double>(length) * 1.5);
}

} // namespace

String::String() noexcept : mText(EmptyRef()->Text()) {}

String::String(const OLECHAR* text)
    : mText((text == nullptr || text[0] == 0 ? EmptyRef() : RepWithText(text, wcslen16(text)))->Text())
{
}

String::String(const OLECHAR* text, std::ptrdiff_t count) : mText(nullptr)
{
    if (count < 0)
        throw xmsg("VYR::String size too big");
    std::size_t characters = 0;
    if (text != nullptr) {
        const OLECHAR* end = Traits::find(text, static_cast<std::size_t>(count), 0);
        characters = end != nullptr ? static_cast<std::size_t>(end - text) : static_cast<std::size_t>(count);
    }
    mText = (characters == 0 ? EmptyRef() : RepWithText(text, characters))->Text();
}

String::String(const char* text, int flag) : mText(nullptr)
{
    UINT codePage = flag == kFromAnsi ? CP_ACP : CP_UTF8;
    int units = text != nullptr ? MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0) : 0;
    if (units >= 2) {
        StringRep* rep = NewRep(static_cast<ULONG>(units));
        if (MultiByteToWideChar(codePage, 0, text, -1, rep->Text(), units) == units) {
            rep->length = static_cast<ULONG>(units);
            mText = rep->Text();
            return;
        }
        rep->DeleteThis();
    }
    mText = EmptyRef()->Text();
}

String& String::operator=(const String& other) noexcept
{
    // The new reference first, so that assigning a string to itself keeps its representation.
    InterlockedIncrement(&other.Rep()->refCount);
    StringRepBase* old = Rep();
    mText = other.mText;
    Release(old);
    return *this;
}

String& String::operator=(const OLECHAR* text)
{
    return *this = String(text);
}

void String::Destroy(StringRepBase* rep) noexcept
{
    // A representation from another module goes back to that module to be freed.
    if (StringRep::IsOwn(rep))
        rep->DeleteThis();
    else
        rep->Destroy();
}

void String::Install(StringRepBase* rep) noexcept
{
    StringRepBase* old = Rep();
    mText = rep->Text();
    Release(old);
}

const char* String::ToNarrow()
{
    MakeUnique();
    StringRepBase* rep = Rep();
    int size =
        WideCharToMultiByte(CP_THREAD_ACP, 0, mText, static_cast<int>(rep->length), nullptr, 0, nullptr, nullptr);
    auto narrow = std::make_unique<char[]>(static_cast<std::size_t>(std::max(size, 1)));
    if (size > 0)
        WideCharToMultiByte(CP_THREAD_ACP, 0, mText, static_cast<int>(rep->length), narrow.get(), size, nullptr,
                            nullptr);
    rep->FreeNarrow();
    rep->narrowCopy = narrow.release();
    rep->narrowValid = 1;
    return rep->narrowCopy;
}

void String::MakeUnique()
{
    StringRepBase* rep = Rep();
    if (!IsShared()) {
        rep->narrowValid = 0;
        return;
    }
    Install(CopyOf(rep, rep->capacity));
}

void String::AppendString(const String& other)
{
    if (other.mText == mText) {
        // Its own text: held, so that it stays while this string moves to a new representation.
        const String source(other);
        AppendUnits(source.mText, source.Length());
        return;
    }
    // Another representation is never freed by this string's writing.
    AppendUnits(other.mText, other.Length());
}

void String::Append(const OLECHAR* text)
{
    if (text == nullptr || text[0] == 0)
        return;
    const StringRepBase* rep = Rep();
    std::less<const OLECHAR*> before;
    if (!before(text, mText) && before(text, mText + rep->capacity)) {
        Append(String(text)); // a part of this string's own text
        return;
    }
    AppendUnits(text, wcslen16(text));
}

void String::AppendUnits(const OLECHAR* units, std::size_t count)
{
    if (count == 0)
        return;
    StringRepBase* rep = Rep();
    const ULONG length = CheckedLength(rep->length + count);
    if (rep->capacity < length || IsShared()) {
        // A private copy, with room to grow when the text does not fit: what MakeUnique and
        // Reallocate would make, in one step. A text appended to from nothing mostly goes on:
        // it starts with the room that its first growth past the empty one's capacity gives.
        ULONG capacity = rep->capacity < length ? Grown(length) : rep->capacity;
        if (rep->length == 1)
            capacity = std::max(capacity, Grown(VYRString::kEmptyCapacity + 1));
        Install(CopyOf(rep, capacity));
        rep = Rep();
    } else {
        rep->narrowValid = 0;
    }
    OLECHAR* end = mText + rep->length - 1;
    // Mostly a few units: copied in place rather than through a library call.
    if (count <= kShortCopy) {
        for (std::size_t i = 0; i < count; ++i)
            end[i] = units[i];
    } else {
        Traits::copy(end, units, count);
    }
    end[count] = 0;
    rep->length = length;
    AssertTextFits();
}

void String::Replace(ULONG index, ULONG count, const String& other)
{
    // Its own text is held while this string moves to a new representation; another
    // representation is never freed by this string's writing.
    std::optional<String> held;
    if (other.mText == mText)
        held.emplace(other);
    const String& source = held ? *held : other;
    ULONG characters = Length();
    // An index beyond the end appends rather than writing outside the text.
    index = std::min(index, characters);
    if (index == characters) {
        AppendUnits(source.mText, source.Length());
        return;
    }
    count = std::min(count, characters - index);
    if (count != 0) {
        MakeUnique();
        StringRepBase* rep = Rep();
        if (index + count == characters) {
            mText[index] = 0;
            rep->length = index + 1;
        } else {
            Traits::move(mText + index, mText + index + count, rep->length - index - count);
            rep->length -= count;
        }
    }
    ULONG inserted = source.Length();
    if (inserted == 0)
        return;
    ULONG length = Rep()->length;
    ULONG newLength = CheckedLength(std::size_t{length} + inserted);
    if (Rep()->capacity < newLength)
        Reallocate(newLength);
    else
        MakeUnique();
    Traits::move(mText + index + inserted, mText + index, length - index);
    Traits::copy(mText + index, source.mText, inserted);
    Rep()->length = newLength;
    AssertTextFits();
}

void String::Erase(ULONG index, ULONG count)
{
    Replace(index, count, String());
}

void String::Reallocate(ULONG n)
{
    StringRepBase* rep = Rep();
    if (!IsShared()) {
        rep->narrowValid = 0;
        if (rep->capacity == n)
            return;
    }
    Install(CopyOf(rep, n));
}

OLECHAR* String::AllocateBuffer(ULONG n)
{
    Install(NewRep(n));
    return mText;
}

String::Buffer String::GetBuffer(ULONG n)
{
    ULONG needed = CheckedLength(std::size_t{n} + 1);
    StringRepBase* rep = Rep();
    if (!IsShared() && rep->capacity >= needed) {
        rep->FreeNarrow();
        rep->length = 1;
        mText[0] = 0;
    } else {
        Install(NewRep(needed));
    }
    mText[n] = 0;
    return Buffer(*this);
}

OLECHAR* String::Overwrite(ULONG n)
{
    const ULONG needed = CheckedLength(std::size_t{n} + 1);
    StringRepBase* rep = Rep();
    if (!IsShared() && rep->capacity >= needed) {
        rep->narrowValid = 0;
    } else if (n == 0) {
        // Nothing to keep storage for.
        Install(EmptyRef());
        return mText;
    } else {
        Install(NewRep(needed));
    }
    mText[n] = 0;
    Rep()->length = needed;
    AssertTextFits();
    return mText;
}

String::Buffer::~Buffer()
{
    StringRepBase* rep = mTarget.Rep();
    OLECHAR* text = mTarget.mText;
    // The writer may have filled the whole buffer; never look past its capacity.
    const OLECHAR* end = Traits::find(text, rep->capacity, 0);
    if (end != nullptr) {
        rep->length = static_cast<ULONG>(end - text) + 1;
    } else {
        rep->length = rep->capacity;
        text[rep->capacity - 1] = 0;
    }
    mTarget.AssertTextFits();
}

void String::Attach(IVYRString* rep)
{
    if (rep == nullptr) {
        Install(EmptyRef());
        return;
    }
    if (StringRep::IsOwn(rep) || rep->GetImplementationId() == kImplementationId) {
        // The same layout: read through it directly.
        Install(reinterpret_cast<StringRepBase*>(rep));
        return;
    }
    CopyFrom(rep);
    rep->Release();
}

void String::CopyFrom(IVYRString* rep)
{
    LONG characters = 0;
    LONG charSize = 0;
    if (rep == nullptr || FAILED(rep->GetLengthAndCharSize(&characters, &charSize)) || characters <= 0) {
        Install(EmptyRef());
        return;
    }
    ULONG units = CheckedLength(static_cast<std::size_t>(characters) + 1);
    if (charSize == sizeof(OLECHAR)) {
        StringRep* copy = NewRep(units);
        if (FAILED(rep->CopyTo(units * sizeof(OLECHAR), copy->Text()))) {
            copy->DeleteThis();
            Install(EmptyRef());
            return;
        }
        copy->Text()[units - 1] = 0;
        copy->length = units;
        Install(copy);
        return;
    }
    auto bytes = std::make_unique<char[]>(units);
    if (FAILED(rep->CopyTo(units, bytes.get()))) {
        Install(EmptyRef());
        return;
    }
    bytes[units - 1] = 0;
    int wide = MultiByteToWideChar(CP_ACP, 0, bytes.get(), static_cast<int>(units), nullptr, 0);
    if (wide < 2) {
        Install(EmptyRef());
        return;
    }
    StringRep* copy = NewRep(static_cast<ULONG>(wide));
    MultiByteToWideChar(CP_ACP, 0, bytes.get(), static_cast<int>(units), copy->Text(), wide);
    copy->Text()[wide - 1] = 0;
    copy->length = static_cast<ULONG>(wide);
    Install(copy);
}

StringRepBase* String::FromBSTR(BSTR text)
{
    if (text == nullptr)
        return EmptyRef();
    std::size_t n = SysStringLen(text);
    // A BSTR that already ends in a NUL keeps it as the terminator.
    if (n == 0 || text[n - 1] != 0)
        ++n;
    if (n == 1)
        return EmptyRef();
    ULONG length = CheckedLength(n);
    StringRep* rep = NewRep(length);
    Traits::copy(rep->Text(), text, length - 1);
    rep->Text()[length - 1] = 0;
    rep->length = length;
    return rep;
}

BSTROut::BSTROut(String& target) noexcept : mTarget(target)
{
    String::Release(mTarget.Rep());
    mTarget.mText = nullptr;
}

BSTROut::~BSTROut()
{
    BSTR text = mTarget.mText;
    mTarget.mText = String::FromBSTR(text)->Text();
    SysFreeString(text);
}

bool operator==(const String& a, const String& b) noexcept
{
    return a.mText == b.mText || a.View() == b.View();
}

bool operator==(const String& a, const OLECHAR* b) noexcept
{
    return b == nullptr ? a.IsEmpty() : a.View() == std::u16string_view(b);
}

std::strong_ordering operator<=>(const String& a, const String& b) noexcept
{
    return a.View() <=> b.View();
}

std::strong_ordering operator<=>(const String& a, const OLECHAR* b) noexcept
{
    return a.View() <=> (b == nullptr ? std::u16string_view() : std::u16string_view(b));
}

std::basic_istream<char16_t>& operator>>(std::basic_istream<char16_t>& in, String& word)
{
    using Stream = std::basic_istream<char16_t>;
    // No ctype facet exists for char16_t, so white space is skipped here, not by the sentry.
    Stream::sentry ready(in, true);
    if (!ready)
        return in;
    word.GetBuffer(0);
    std::ios_base::iostate state = std::ios_base::goodbit;
    auto* source = in.rdbuf();
    Traits::int_type next = source->sgetc();
    if (in.flags() & std::ios_base::skipws) {
        while (!Traits::eq_int_type(next, Traits::eof()) && iswspace16(Traits::to_char_type(next)))
            next = source->snextc();
    }
    ULONG extracted = 0;
    for (;;) {
        if (Traits::eq_int_type(next, Traits::eof())) {
            state |= std::ios_base::eofbit;
            break;
        }
        char16_t unit = Traits::to_char_type(next);
        if (iswspace16(unit))
            break;
        StringRepBase* rep = word.Rep();
        if (rep->length == rep->capacity)
            word.Reallocate(CheckedLength(std::size_t{rep->capacity} * 2));
        rep = word.Rep();
        word.mText[rep->length - 1] = unit;
        word.mText[rep->length] = 0;
        ++rep->length;
        ++extracted;
        next = source->snextc();
    }
    if (extracted == 0)
        state |= std::ios_base::failbit;
    in.width(0);
    in.setstate(state);
    return in;
}

} // namespace VYR
