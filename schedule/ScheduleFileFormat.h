// The schedule settings file (".vyrsched"): a plain text file, one value per line, each line
// ended by CR LF, each character one byte of the same code (0 to 255). A header (version,
// monitor mode, show panel, record count, hardware type, the active transmitters, a marker),
// then each record's fields and its eight data-file rows, closed by the same marker. Version 7
// is written; a record's "transmitter always active" flag is read only from version 7 on.
//
// Texts are written as one word: each space as "?", a text shorter than two characters as "?".
// A data file in the settings file's own folder is written by its name alone.
#pragma once

#include "schedule/SchedSettingsEntry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KymoRecurra {

// What one reading found. Rows with a stored path have it in full (joined to the settings
// file's folder when it was relative) and mHasPath set; their documents are null.
struct ScheduleFileContent {
    std::int32_t version = 0;
    bool monitorMode = false;
    bool showPanel = false;
    std::int32_t hwType = 0;
    std::vector<SchedSettingsEntry> entries;
    std::vector<std::int32_t> storedPaths; // per record: rows with a stored path
};

class ScheduleFileFormat {
public:
    static constexpr std::int32_t kVersion = 7;
    static constexpr std::int32_t kMarker = 123456;
    // A valid file holds three records and at most eight active rows; what lies beyond these
    // bounds is damage, and a loop must not believe it.
    static constexpr std::int32_t kMinRecords = 3;
    static constexpr std::int32_t kMaxRecords = 64;
    static constexpr std::int32_t kMaxActive = static_cast<std::int32_t>(SchedSettings::kFileCount);
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // The file's bytes for `settingsPath`. `activeTxNumbers` holds the engine's K active
    // transmitters. A row is written when it is selected, names a path and its document has
    // been saved. Fails, naming the text in `problem`, when a text or path holds a character
    // that one byte cannot carry (above 255) or a line break or tab that would split its line:
    // the file would not read back as it was.
    static bool Write(std::u16string_view settingsPath, const std::vector<SchedSettingsEntry>& entries,
                      std::int32_t hwType, bool monitorMode, const std::vector<std::int32_t>& activeTxNumbers,
                      std::string& bytes, std::u16string& problem);

    // Reads the whole file. False for anything but a complete file: a marker other than 123456,
    // a value that is not of its kind, a count out of bounds, more than kMaxBytes. `content` is
    // then partly filled and must not be used.
    static bool Read(std::string_view bytes, std::u16string_view settingsPath, ScheduleFileContent& content);
};

} // namespace KymoRecurra
