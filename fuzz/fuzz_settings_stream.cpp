// The reader of the schedule kept inside a data file, over a stream made from the input.
// Whatever the bytes, reading ends with an answer and a bounded result; what a whole stream
// gave writes back and reads again to the same bytes.
#include "base/BinStream.h"
#include "base/ErrorLine.h"
#include "base/StorageBinIStreamLite.h"
#include "base/StorageBinOStreamLite.h"
#include "platform/com/MemoryStream.h"
#include "schedule/SettingsStreamFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using KymoRecurra::SettingsStreamContent;
using KymoRecurra::SettingsStreamFormat;

namespace {

void DropLine(std::u16string_view) {}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

HRESULT Read(const std::vector<BYTE>& bytes, SettingsStreamContent& content, ULONG readChunk = 0)
{
    MemoryStream* stream = MemoryStream::Create(bytes, STGM_READ);
    stream->Faults().readChunk = readChunk;
    HRESULT result = E_FAIL;
    {
        StorageBinIStreamLite in(stream);
        result = SettingsStreamFormat::Read(in, content);
    }
    stream->Release();
    return result;
}

std::vector<BYTE> Written(const SettingsStreamContent& content)
{
    MemoryStream* stream = MemoryStream::Create();
    {
        StorageBinOStreamLite out(stream);
        SettingsStreamFormat::Write(out, content.entries, content.monitorMode, content.selectedEntry, {});
        Check(out.Close() == S_OK);
    }
    std::vector<BYTE> bytes = stream->Bytes();
    stream->Release();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VYR::SetErrorLineSink(DropLine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Short reads that are no failure shift values across the buffer's edges.
    const ULONG readChunk = (data[0] & 0x80) != 0 ? 1u + (data[0] & 0x0Fu) : 0u;
    const std::vector<BYTE> bytes(data + 1, data + size);

    SettingsStreamContent content;
    const HRESULT result = Read(bytes, content, readChunk);
    Check(result == S_OK || result == E_FAIL || result == VYR::kBinCorrupt || result == VYR::kBinNewerVersion);
    Check(content.entries.size() <= 2 * static_cast<std::size_t>(SettingsStreamFormat::kMaxRecords));
    Check(content.activeSlots.size() == content.activeTxNumbers.size());
    Check(content.activeSlots.size() <= 8);
    if (result != S_OK)
        return 0;

    const std::vector<BYTE> first = Written(content);
    SettingsStreamContent again;
    Check(Read(first, again) == S_OK);
    Check(again.entries.size() == content.entries.size());
    Check(Written(again) == first);
    return 0;
}
