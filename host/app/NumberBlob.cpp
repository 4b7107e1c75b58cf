/*
 * Turns floats and doubles into bytes and back through two shared templates, which work on each
 * number's bit pattern by shifting and so do not depend on the machine's byte order.
 */
#include "host/app/NumberBlob.h"

#include <bit>
#include <cstdint>
#include <type_traits>

namespace Kymorex {

namespace {

template <typename Number> using BitsOf = std::conditional_t<sizeof(Number) == 8, std::uint64_t, std::uint32_t>;

template <typename Number> std::vector<unsigned char> Encode(const std::vector<Number>& values)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(values.size() * sizeof(Number));
    for (Number value : values) {
        const auto bits = std::bit_cast<BitsOf<Number>>(value);
        // The lowest byte goes first: 1.0f has the bits 0x3F800000 and is written as 00 00 80 3F.
        for (std::size_t i = 0; i < sizeof(bits); ++i)
            bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    return bytes;
}

template <typename Number> bool Decode(const unsigned char* bytes, std::size_t size, std::vector<Number>& values)
{
    // Ten bytes are refused for floats, as two are left over; a size of 0 succeeds and gives an
    // empty array.
    if (size % sizeof(Number) != 0)
        return false;
    values.clear();
    values.reserve(size / sizeof(Number));
    for (std::size_t at = 0; at < size; at += sizeof(Number)) {
        BitsOf<Number> bits = 0;
        // Each byte is widened before the shift, because a double shifts by up to 56 bits, too far
        // for an int.
        for (std::size_t i = 0; i < sizeof(bits); ++i)
            bits |= static_cast<BitsOf<Number>>(bytes[at + i]) << (8 * i);
        values.push_back(std::bit_cast<Number>(bits));
    }
    return true;
}

} // namespace

std::vector<unsigned char> EncodeNumberBlob(const std::vector<float>& values)
{
    return Encode(values);
}

std::vector<unsigned char> EncodeNumberBlob(const std::vector<double>& values)
{
    return Encode(values);
}

bool DecodeNumberBlob(const unsigned char* bytes, std::size_t size, std::vector<float>& values)
{
    return Decode(bytes, size, values);
}

bool DecodeNumberBlob(const unsigned char* bytes, std::size_t size, std::vector<double>& values)
{
    return Decode(bytes, size, values);
}

} // namespace Kymorex
