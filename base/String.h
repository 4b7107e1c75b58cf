// VYR::String: the system's one text type. UTF-16 text in a reference-counted, copy-on-write
// representation that crosses the host boundary unchanged as an IVYRString.
#pragma once

#include "base/StringRep.h"
#include "platform/win32/Assert.h"
#include "platform/win32/Interlocked.h"

#include <compare>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string_view>

namespace VYR {

class String {
public:
    // Flags of the 8-bit constructor.
    static constexpr int kFromUtf8 = 0;
    static constexpr int kFromAnsi = 1;

    String() noexcept;
    // A null or empty text gives the shared empty string.
    String(const OLECHAR* text);
    // Up to the first NUL within count units; a negative count throws xmsg.
    String(const OLECHAR* text, std::ptrdiff_t count);
    // From the ANSI code page when flag is kFromAnsi, from UTF-8 otherwise.
    String(const char* text, int flag);
    String(const String& other) noexcept : mText(other.mText) { InterlockedIncrement(&Rep()->refCount); }
    ~String() { Release(Rep()); }

    String& operator=(const String& other) noexcept;
    String& operator=(const OLECHAR* text);

    // Never null; valid until the string is next written or released.
    const OLECHAR* c_str() const noexcept { return mText; }
    // Characters without the terminating NUL.
    ULONG Length() const noexcept { return Rep()->length - 1; }
    bool IsEmpty() const noexcept { return Rep()->length < 2; }
    std::u16string_view View() const noexcept { return {mText, Length()}; }
    // The text in the thread's ANSI code page, kept in the representation; valid until the
    // string is next written or released. Gives the string a private representation.
    const char* ToNarrow();

    void MakeUnique();
    // Inline while there is room behind a text this string holds alone, the common case.
    void Append(const String& other);
    void Append(const OLECHAR* text);
    // Replaces count characters at index by other; an index beyond the end appends.
    void Replace(ULONG index, ULONG count, const String& other);
    void Erase(ULONG index, ULONG count);
    // Moves the text into a private representation of capacity n (at least the length).
    void Reallocate(ULONG n);
    // Drops the contents for an empty representation of capacity n; answers its text.
    OLECHAR* AllocateBuffer(ULONG n);

    // Direct writing of up to n characters; the length follows the written text when the
    // buffer is destroyed.
    class Buffer {
    public:
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        ~Buffer();
        OLECHAR* Data() const noexcept { return mTarget.mText; }
        operator OLECHAR*() const noexcept { return mTarget.mText; }

    private:
        friend class String;
        explicit Buffer(String& target) noexcept : mTarget(target) {}
        String& mTarget;
    };
    Buffer GetBuffer(ULONG n);
    // The text becomes n units that the caller writes at the answer, none of them NUL: in this
    // string's own storage when it holds it alone and it has room, else in a new one (the
    // shared empty one for 0). Unlike GetBuffer the length is known: nothing is scanned after.
    OLECHAR* Overwrite(ULONG n);
    // The text, for units written over in place (within the length, none of them NUL), while
    // this string holds its storage alone; null while it shares it (the empty one always).
    OLECHAR* WritableInPlace() noexcept
    {
        if (IsShared())
            return nullptr;
        Rep()->narrowValid = 0;
        return mText;
    }

    // Takes over one reference: adopts a representation of this layout, copies any other.
    void Attach(IVYRString* rep);
    void CopyFrom(IVYRString* rep);
    // The representation for an interface call; no reference is added.
    IVYRString* Interface() const noexcept { return Rep(); }
    VYRString::StringRepBase* Rep() const noexcept { return VYRString::StringRepBase::FromText(mText); }

    friend bool operator==(const String& a, const String& b) noexcept;
    friend bool operator==(const String& a, const OLECHAR* b) noexcept;
    friend std::strong_ordering operator<=>(const String& a, const String& b) noexcept;
    friend std::strong_ordering operator<=>(const String& a, const OLECHAR* b) noexcept;
    friend std::basic_istream<char16_t>& operator>>(std::basic_istream<char16_t>& in, String& word);
    friend class BSTROut;
    friend class RepOut;

private:
    // Drops one reference; the last one frees the representation in the module that made it.
    // The last holder needs no atomic step: nobody else can reach the representation.
    static void Release(VYRString::StringRepBase* rep) noexcept
    {
        if (__atomic_load_n(&rep->refCount, __ATOMIC_ACQUIRE) == 1) {
            rep->refCount = 0;
            Destroy(rep);
        } else if (InterlockedDecrement(&rep->refCount) == 0) {
            Destroy(rep);
        }
    }
    static void Destroy(VYRString::StringRepBase* rep) noexcept;
    void Install(VYRString::StringRepBase* rep) noexcept;
    bool IsShared() const noexcept { return Rep()->refCount > 1; }
    // After this string wrote its text: the text and its NUL lie within the capacity.
    void AssertTextFits() const noexcept
    {
        RECURRA_ASSERT(Rep()->length >= 1 && Rep()->length <= Rep()->capacity &&
                       "a written text with its NUL fits its representation's capacity");
        RECURRA_ASSERT(mText[Rep()->length - 1] == 0 && "a written text ends with its NUL at length - 1");
    }
    // Appends of up to this many characters are copied inline.
    static constexpr ULONG kInlineAppend = 8;
    void AppendString(const String& other);
    void AppendUnits(const OLECHAR* units, std::size_t count);
    // A representation, with one reference, holding a copy of the BSTR's text.
    static VYRString::StringRepBase* FromBSTR(BSTR text);

    OLECHAR* mText;
};

static_assert(sizeof(String) == sizeof(void*));

inline void String::Append(const String& other)
{
    VYRString::StringRepBase* rep = Rep();
    const ULONG count = other.Length();
    if (count != 0 && count <= kInlineAppend && other.mText != mText && !IsShared() &&
        count <= rep->capacity - rep->length) {
        OLECHAR* end = mText + rep->length - 1;
        for (ULONG i = 0; i < count; ++i)
            end[i] = other.mText[i];
        end[count] = 0;
        rep->length += count;
        rep->narrowValid = 0;
        AssertTextFits();
        return;
    }
    AppendString(other);
}

// One white-space-delimited word.
std::basic_istream<char16_t>& operator>>(std::basic_istream<char16_t>& in, String& word);

// The text, padded to the stream's width like any other text.
inline std::basic_ostream<char16_t>& operator<<(std::basic_ostream<char16_t>& out, const String& text)
{
    return out << text.View();
}

} // namespace VYR
