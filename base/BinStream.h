// The common part of the binary reader and writer: the narrow stream buffer they work on and
// the sticky state. The first failure sets the state; every later operation is skipped, so a
// caller checks the state once at the end.
#pragma once

#include "platform/win32/WinTypes.h"

#include <bit>
#include <streambuf>

namespace VYR {

static_assert(std::endian::native == std::endian::little, "the stored format is little-endian");

// The optional first word of a stream: 0x55VVAAAA, VV the format version.
inline constexpr LONG kBinHeaderMask = static_cast<LONG>(0xFF00FFFFu);
inline constexpr LONG kBinHeaderTag = 0x5500AAAA;
inline constexpr LONG BinHeaderWord(BYTE version)
{
    return kBinHeaderTag | (static_cast<LONG>(version) << 16);
}

// Codes of the stored format's errors.
inline constexpr HRESULT kBinCorrupt = static_cast<HRESULT>(0xA0048203u);
inline constexpr HRESULT kBinNewerVersion = static_cast<HRESULT>(0xA0048205u);

class BinStream {
public:
    static constexpr int kGood = 0;
    // A short read or write, or a failed seek.
    static constexpr int kFailed = 2;
    // A failed flush, or a buffer that could not be opened.
    static constexpr int kFlushFailed = 4;

    BinStream(const BinStream&) = delete;
    BinStream& operator=(const BinStream&) = delete;

    int State() const noexcept { return mState; }
    bool IsGood() const noexcept { return mState == kGood; }
    std::streambuf* Buffer() const noexcept { return mBuffer; }

protected:
    // With ownsBuffer the stream deletes the buffer when it is destroyed.
    BinStream(std::streambuf* buffer, bool ownsBuffer) noexcept
        : mBuffer(buffer), mState(buffer != nullptr ? kGood : kFlushFailed), mOwnsBuffer(ownsBuffer)
    {
    }
    ~BinStream();

    // The first failure wins.
    void Fail(int state) noexcept
    {
        if (mState == kGood)
            mState = state;
    }
    void SetState(int state) noexcept { mState = state; }
    // The position that a seek of the buffer answered, or -1.
    static LONG ToPosition(std::streampos position) noexcept;

    std::streambuf* mBuffer;

private:
    int mState;
    bool mOwnsBuffer;
};

} // namespace VYR
