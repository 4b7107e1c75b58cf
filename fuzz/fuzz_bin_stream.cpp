// The binary reader over a stream made from the input: header word, strings, bit sets and raw
// values in an order that the first input byte chooses. Whatever the bytes, reading ends in a
// clear state or an XVYR of the format, and what was read writes back and reads again the same.
#include "base/Bitset.h"
#include "base/ErrorLine.h"
#include "base/StorageBinIStreamLite.h"
#include "base/StorageBinOStreamLite.h"
#include "base/XVYR.h"
#include "platform/com/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void DropLine(std::u16string_view) {}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Writes the value with the writer, reads it back with a reader of the same version.
template <class Write, class Read> void RoundTrip(LONG version, Write write, Read read)
{
    MemoryStream* stream = MemoryStream::Create();
    {
        StorageBinOStreamLite out(stream);
        out.WriteLong(VYR::BinHeaderWord(static_cast<BYTE>(version)));
        write(out);
        Check(out.Close() == S_OK);
    }
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    {
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        read(in);
        Check(in.GetStatus() == S_OK);
    }
    stream->Release();
}

void ReadOne(StorageBinIStreamLite& in, int operation)
{
    switch (operation) {
    case 0: {
        VYR::String text(u"previous");
        in.ReadString(text);
        Check(text.c_str()[text.Length()] == 0);
        if (!in.IsGood()) {
            Check(text.IsEmpty());
            break;
        }
        // Whatever form it was read in, the text goes back as UTF-16 and reads the same.
        RoundTrip(
            21, [&](VYR::BinOStream& out) { out.WriteString(text); },
            [&](VYR::BinIStream& again) {
                VYR::String back;
                again.ReadString(back);
                Check(back.View() == text.View());
            });
        break;
    }
    case 1: {
        VYR::Bitset set;
        if (set.Read(in) != S_OK)
            break;
        RoundTrip(
            21, [&](VYR::BinOStream& out) { Check(set.Write(out) == S_OK); },
            [&](VYR::BinIStream& again) {
                VYR::Bitset back;
                Check(back.Read(again) == S_OK);
                Check(back == set);
            });
        break;
    }
    case 2: {
        LONG value = 0;
        Check((in.ReadLong(&value) == S_OK) == in.IsGood());
        break;
    }
    case 3: {
        DOUBLE value = 0;
        in.ReadDouble(&value);
        break;
    }
    default: {
        IVYRString* text = nullptr;
        const HRESULT code = in.ReadString(&text);
        Check((text == nullptr) == (code == VYR::kBinCorrupt || code == E_OUTOFMEMORY));
        if (text != nullptr)
            text->Release();
        break;
    }
    }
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
    const std::uint8_t control = data[0];
    MemoryStream* stream = MemoryStream::Create(std::vector<BYTE>(data + 1, data + size), STGM_READ);
    // Short reads that are no failure shift values across the buffer's edges.
    if ((control & 0x80) != 0)
        stream->Faults().readChunk = 1 + (control & 0x0F);
    {
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        try {
            for (int step = 0; step < 64 && in.IsGood(); ++step)
                ReadOne(in, (control + step * ((control >> 4) | 1)) % 5);
        } catch (const XVYR& error) {
            Check(error.GetCode() == VYR::kBinCorrupt || error.GetCode() == VYR::kBinNewerVersion);
        }
    }
    stream->Release();
    return 0;
}
