// Fills the positional placeholders %1 to %20 of a format text with values inserted one after
// another, so that translated formats may reorder them. Nothing reaches the target before the
// value with the highest number used has been inserted.
#pragma once

#include "base/OFormatPattern.h"
#include "base/OStringStream.h"
#include "base/String.h"

#include <ios>
#include <streambuf>

namespace VYR {

class OFormatStream : public virtual std::basic_ios<char16_t> {
public:
    static constexpr int kMaxPlaceholders = OFormatPattern::kMaxPlaceholders;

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
    void Compose();
    void Write(const OLECHAR* text, std::size_t units);

    OFormatPattern mPattern;
    OStringStream mValues;
    LONG mSavedPosition = 0;
    LONG mValueCount = 0;
    // Entry i: where the value of placeholder i lies in the value stream, UTF-16 units.
    LONG mValueStart[kMaxPlaceholders] = {};
    LONG mValueLength[kMaxPlaceholders] = {};
};

} // namespace VYR
