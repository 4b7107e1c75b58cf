// The schedule as a data file keeps it: its records, the monitor-mode flag, the selected record
// and the engine's active rows, in the binary format of the base library. Version 7 is written;
// versions 2 and 3 (an older layout) and 4 to 7 are read.
#pragma once

#include "base/BinIStream.h"
#include "base/BinOStream.h"
#include "schedule/SchedSettingsEntry.h"

#include <cstdint>
#include <vector>

namespace KymoRecurra {

// What one reading of a settings stream found. Only records read to their end are kept.
struct SettingsStreamContent {
    std::vector<SchedSettingsEntry> entries;
    bool monitorMode = false;
    std::int32_t selectedEntry = 0;
    // The stream replaces the engine's active rows with these.
    bool hasActiveLists = false;
    std::vector<std::int32_t> activeSlots;
    std::vector<std::int32_t> activeTxNumbers;
};

class SettingsStreamFormat {
public:
    static constexpr LONG kHeaderWord = static_cast<LONG>(0x5515AAAA);
    static constexpr LONG kVersion = 7;
    // A data file holds three records and eight rows; counts above these come from a damaged
    // stream, and believing them would fill memory with empty records.
    static constexpr std::int32_t kMaxRecords = 64;
    static constexpr std::int32_t kMaxActive = 64;

    // The whole stream. `activeTxNumbers` supplies one value per active row.
    static void Write(VYR::BinOStream& out, const std::vector<SchedSettingsEntry>& entries, bool monitorMode,
                      std::int32_t selectedEntry, const std::vector<std::int32_t>& activeTxNumbers);

    // S_OK when the stream was read to its end, or held nothing at all. Otherwise the failure:
    // E_FAIL for a stream that ends early or cannot be read, the format's XVYR code for an
    // inconsistent string or bit set, kBinCorrupt for a count out of range. Throws only what
    // memory allocation throws.
    static HRESULT Read(VYR::BinIStream& in, SettingsStreamContent& content);

private:
    static void WriteEntry(VYR::BinOStream& out, const SchedSettingsEntry& entry);
    static HRESULT ReadStream(VYR::BinIStream& in, SettingsStreamContent& content);
    static HRESULT ReadOldLayout(VYR::BinIStream& in, LONG version, SettingsStreamContent& content);
    static HRESULT ReadCurrentLayout(VYR::BinIStream& in, LONG version, SettingsStreamContent& content);
    static void ReadEntry(VYR::BinIStream& in, LONG version, SchedSettingsEntry& entry);
};

} // namespace KymoRecurra
