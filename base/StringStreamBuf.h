// A UTF-16 stream buffer whose storage is a VYR::String. While it is written the string's
// length is not kept and the text has no NUL; str and c_str settle both.
#pragma once

#include "base/MemStreamBufBase.h"
#include "base/String.h"

#include <string_view>

namespace VYR {

class StringStreamBuf : public MemStreamBufBase {
public:
    explicit StringStreamBuf(int mode = kReadable | kWritable) noexcept : MemStreamBufBase(mode) {}
    // Starts with the given text; writing appends to it.
    explicit StringStreamBuf(const String& text, int mode = kReadable | kWritable) noexcept
        : MemStreamBufBase(mode), mString(text)
    {
    }

    // Ends the text with a NUL and answers it with one more reference. The buffer is frozen
    // until the next write or positioning, which continue the text behind its last character.
    String str();
    // The same without a reference; valid while the buffer lives and is not written to.
    const OLECHAR* c_str();
    // What has been written so far, without settling it; valid until the next write.
    std::u16string_view View() const noexcept;
    bool IsFrozen() const noexcept { return mFrozen; }

protected:
    int_type overflow(int_type c) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

    char16_t* GiveBuffer(ULONG& capacity, ULONG& count) override;
    char16_t* ResizeBuffer(ULONG written, ULONG& capacity) override;

private:
    void Settle();
    // Back to writing after str or c_str: private storage, grown when little room is left.
    void Thaw(bool grow);

    String mString;
    bool mFrozen = false;
    // Whether the NUL at the end was written by Settle rather than by the caller.
    bool mTerminated = false;
};

} // namespace VYR
