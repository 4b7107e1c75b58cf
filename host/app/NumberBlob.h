// Arrays of numbers as blobs: each number in little-endian IEEE 754, whatever the machine's
// own order, with nothing between them. Samples are floats, sample intervals doubles.
#pragma once

#include <cstddef>
#include <vector>

namespace Kymorex {

std::vector<unsigned char> EncodeNumberBlob(const std::vector<float>& values);
std::vector<unsigned char> EncodeNumberBlob(const std::vector<double>& values);

// False, with `values` unspecified, when `size` is no whole number of values.
bool DecodeNumberBlob(const unsigned char* bytes, std::size_t size, std::vector<float>& values);
bool DecodeNumberBlob(const unsigned char* bytes, std::size_t size, std::vector<double>& values);

} // namespace Kymorex
