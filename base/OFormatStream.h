// Fills the positional placeholders %1 to %20 of a format text with values inserted one after
// another, so that translated formats may reorder them. Nothing reaches the target before the
// value with the highest number used has been inserted.
#pragma once

#include "base/OStringStream.h"
#include "base/String.h"

#include <ios>
#include <streambuf>

namespace VYR {

class OFormatStream : public virtual std::basic_ios<char16_t> {
public:
    static constexpr int kMaxPlaceholders = 20;

    // Composes into target, which must outlive the stream.
    OFormatStream(const String& format, std::basic_streambuf<char16_t>* target);
    OFormatStream(const OFormatStream&) = delete;
    OFormatStream& operator=(const OFormatStream&) = delete;
    ~OFormatStream() override = default;

    // The stream that the values are written with; its flags, precision and locale apply to
    // every value.
    OStringStream& ValueStream() noexcept { return mValues; }

    // One value: written with the ordinary insertion into the value stream.
    template <class Value> OFormatStream& operator<<(const Value& value)
    {
        mValues << value;
        EndArgument();
        return *this;
    }
    // Manipulators such as std::fixed or std::hex set up the value stream; they are no value.
    OFormatStream& operator<<(std::ios_base& (*manipulator)(std::ios_base&))
    {
        manipulator(mValues);
        return *this;
    }

    // After each value: records where it lies and composes once the last one has come.
    void EndArgument();

protected:
    // For a derived class whose target is a member: it calls Init once the target exists.
    explicit OFormatStream(const String& format);
    void Init(std::basic_streambuf<char16_t>* target);

private:
    struct Placeholder {
        const OLECHAR* literalEnd;   // the percent sign that ends the text before it
        const OLECHAR* continuation; // the text behind it
        LONG valueStart;             // in the value stream, UTF-16 units
        LONG valueLength;
        bool collapse; // the text before it holds a doubled percent sign
    };

    void Compose();
    // Writes [begin, end), a doubled percent sign as one when collapse is set.
    void WriteLiteral(const OLECHAR* begin, const OLECHAR* end, bool collapse);
    void Write(const OLECHAR* text, std::size_t units);

    String mFormat;
    const OLECHAR* mBegin;
    const OLECHAR* mEnd;
    OStringStream mValues;
    LONG mSavedPosition = 0;
    LONG mValueCount = 0;
    LONG mHighest = 0;
    LONG mPlaceholderCount = 0;
    Placeholder mPlaceholders[kMaxPlaceholders] = {};
    // Entry n - 1: the placeholder that shows value n, or -1.
    LONG mArgumentMap[kMaxPlaceholders];
    bool mTrailingCollapse = false;
};

} // namespace VYR
