/*
 * Builds an input stream over a UTF-16 string whose numbers are read by the standard 8-bit parser.
 * The constructor attaches the buffer and imbues a locale holding WideNumGet; a number extraction
 * then reaches one of its do_get overloads, which pass it to Get. Get wraps the stream's iterators
 * in NarrowingIterator, lets NarrowGet parse, and hands back the wide position where parsing
 * stopped. InputLocale keeps the last such locale in statics shared between streams.
 */
#include "base/IStringStream.h"

#include "base/WideStreamLocale.h"

#include <cstddef>
#include <iterator>
#include <mutex>

namespace VYR {

namespace {

// Presents UTF-16 units to the 8-bit number reader: ASCII as it is, anything else as a byte
// that no number contains, so that reading stops there.
class NarrowingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    NarrowingIterator() = default;
    explicit NarrowingIterator(std::istreambuf_iterator<char16_t> units) : mUnits(units) {}

    char operator*() const
    {
        const char16_t unit = *mUnits;
        // For the units 1, 2, é the parser sees '1', '2' and 0x7F, so it stops with é still
        // unread.
        return unit < 0x80 ? static_cast<char>(unit) : '\x7F';
    }
    NarrowingIterator& operator++()
    {
        ++mUnits;
        return *this;
    }
    NarrowingIterator operator++(int)
    {
        NarrowingIterator before = *this;
        ++mUnits;
        return before;
    }
    // Stream buffer iterators compare equal when both or neither are at the end, so this tests for
    // the end and cannot compare positions.
    bool operator==(const NarrowingIterator& other) const { return mUnits == other.mUnits; }

    std::istreambuf_iterator<char16_t> Units() const { return mUnits; }

private:
    std::istreambuf_iterator<char16_t> mUnits;
};

// Reads numbers through the 8-bit reader, with the stream's flags and its locale's 8-bit
// punctuation, so that failures, overflow and booleans behave as in an 8-bit stream.
class WideNumGet final : public std::num_get<char16_t> {
public:
    // With a reference count of 0 the locale owns the facet and deletes it along with the last
    // locale that holds it.
    WideNumGet() : std::num_get<char16_t>(0) {}

protected:
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     bool& value) const override
    {
        return Get(in, end, io, err, value);
    }
    // No overload takes short or int: the stream reads those as long and checks the range itself.
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     long& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     unsigned short& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     unsigned int& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     unsigned long& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     long long& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     unsigned long long& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     float& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     double& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     long double& value) const override
    {
        return Get(in, end, io, err, value);
    }
    iter_type do_get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                     void*& value) const override
    {
        return Get(in, end, io, err, value);
    }

private:
    // Derives because the standard facet's destructor is protected, while a static object needs
    // one it can call. No locale holds this facet.
    struct NarrowGet final : std::num_get<char, NarrowingIterator> {
        NarrowGet() : std::num_get<char, NarrowingIterator>(1) {}
    };

    template <class Value>
    static iter_type Get(iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, Value& value)
    {
        static const NarrowGet narrow;
        return narrow.get(NarrowingIterator(in), NarrowingIterator(end), io, err, value).Units();
    }
};

std::locale InputLocale()
{
    // A locale with one more facet allocates, so the last one is kept while the global locale
    // stays the same.
    static std::mutex guard;
    static std::locale cachedBase = WideStreamLocale();
    static std::locale cachedInput(cachedBase, new WideNumGet);
    const std::locale base = WideStreamLocale();
    std::lock_guard<std::mutex> lock(guard);
    if (!(base == cachedBase)) {
        // The input locale is replaced before its base: if building it throws, cachedBase keeps
        // the old value and the next call tries again.
        cachedInput = std::locale(base, new WideNumGet);
        cachedBase = base;
    }
    // The returned copy is made before the lock is released, so no other thread can be replacing
    // cachedInput meanwhile.
    return cachedInput;
}

} // namespace

IStringStream::IStringStream(const String& text)
    : std::basic_istream<char16_t>(nullptr), mBuffer(text, MemStreamBufBase::kReadable)
{
    // The base class was given no buffer because mBuffer is built after it. init attaches the
    // buffer, clears the error state that the null buffer caused and resets the locale, so imbue
    // must come after it.
    init(&mBuffer);
    imbue(InputLocale());
}

} // namespace VYR
