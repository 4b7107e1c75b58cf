// A UTF-16 stream buffer that writes straight into memory handed out by the derived class and
// asks it for a larger block whenever the put area is full.
#pragma once

#include "platform/win32/WinTypes.h"

#include <streambuf>

namespace VYR {

class MemStreamBufBase : public std::basic_streambuf<char16_t> {
public:
    static constexpr int kReadable = 1;
    static constexpr int kWritable = 2;
    // Put areas never grow beyond this many units.
    static constexpr ULONG kMaxUnits = 0x7FFFFFFF;

    MemStreamBufBase(const MemStreamBufBase&) = delete;
    MemStreamBufBase& operator=(const MemStreamBufBase&) = delete;
    ~MemStreamBufBase() override = default;

    int Mode() const noexcept { return mMode; }
    bool IsReadable() const noexcept { return (mMode & kReadable) != 0; }
    bool IsWritable() const noexcept { return (mMode & kWritable) != 0; }

protected:
    explicit MemStreamBufBase(int mode) noexcept : mMode(mode) {}

    int_type overflow(int_type c) override;
    int_type pbackfail(int_type c) override;
    int_type underflow() override;

    // Private storage for writing: its start, its capacity and the units it already holds.
    virtual char16_t* GiveBuffer(ULONG& capacity, ULONG& count) = 0;
    // Keeps the first written units and moves them into storage of the given capacity, which
    // it may change; answers the new start.
    virtual char16_t* ResizeBuffer(ULONG written, ULONG& capacity) = 0;

    // Sets up the areas over fresh storage when there are none yet.
    void EnsureAreas();
    // Sets up the areas over storage of the given capacity holding highMark written units,
    // putting at position put and keeping the get area's offsets.
    void Rebase(char16_t* start, ULONG capacity, ULONG put, ULONG highMark);
    // Units written so far, also behind a put position that was moved back.
    ULONG HighMark() const noexcept;
    // The start of the storage; null before the first write.
    char16_t* Storage() const noexcept { return mStorage; }
    bool HasAreas() const noexcept { return mStorage != nullptr; }

private:
    int mMode;
    char16_t* mStorage = nullptr;
    ULONG mHighMark = 0;
};

} // namespace VYR
