// A stream over a file of the native file system.
#pragma once

#include "platform/com/StreamBase.h"

class FileStream final : public StreamBase {
public:
    // Opens the file at a native path. STGM_READ opens an existing file; with STGM_CREATE a
    // writable mode creates the file or empties an existing one. Answers STG_E_FILENOTFOUND
    // or STG_E_ACCESSDENIED when the file cannot be opened so; on success the caller holds one
    // reference.
    static HRESULT Open(const WCHAR* path, DWORD mode, FileStream** stream);

private:
    FileStream(int descriptor, DWORD mode) noexcept : StreamBase(mode), mDescriptor(descriptor) {}
    ~FileStream() override;

    HRESULT ReadAt(ULONGLONG offset, void* data, ULONG size, ULONG* read) override;
    HRESULT WriteAt(ULONGLONG offset, const void* data, ULONG size) override;
    ULONGLONG Size() const override;
    HRESULT Resize(ULONGLONG size) override;
    HRESULT Flush() override;

    int mDescriptor;
};
