// A stream over bytes held in memory, as a host hands a module the stream kept in a data file.
#pragma once

#include "platform/com/StreamBase.h"

#include <vector>

class MemoryStream final : public StreamBase {
public:
    // A stream holding a copy of the bytes, at position 0, with one reference for the caller.
    static MemoryStream* Create(std::vector<BYTE> bytes = {}, DWORD mode = STGM_READWRITE);

    const std::vector<BYTE>& Bytes() const noexcept { return mBytes; }

private:
    MemoryStream(std::vector<BYTE> bytes, DWORD mode) : StreamBase(mode), mBytes(std::move(bytes)) {}
    ~MemoryStream() override = default;

    HRESULT ReadAt(ULONGLONG offset, void* data, ULONG size, ULONG* read) override;
    HRESULT WriteAt(ULONGLONG offset, const void* data, ULONG size) override;
    ULONGLONG Size() const override { return mBytes.size(); }
    HRESULT Resize(ULONGLONG size) override;

    std::vector<BYTE> mBytes;
};
