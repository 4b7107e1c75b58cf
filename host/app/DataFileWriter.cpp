/*
 * Turns a content into rows: header settings first, then the transaction and the tables, then the
 * rows through one prepared statement per table. Lists are stored under their index from 0, which
 * keeps their order, and number arrays go in as blobs made by EncodeNumberBlob. The first failing
 * step ends the work with its reason in `error` and the transaction, if begun, is not rolled back
 * here.
 */
#include "host/app/DataFileWriter.h"

#include "host/app/DataFileRules.h"
#include "host/app/DataFileSchema.h"
#include "host/app/NumberBlob.h"
#include "host/app/SqliteDataFileStore.h"
#include "host/app/SqliteHandles.h"
#include "platform/win32/WideChar.h"

#include <cstdint>

namespace Kymorex {

bool WriteDataFileTables(SqliteDatabase& database, const DataFileContent& content, std::string& error)
{
    using Store = SqliteDataFileStore;
    // These settings come before BEGIN because SQLite does not change the journal mode or the
    // synchronous setting inside a transaction. With the journal in memory and no syncing, a crash
    // or power loss during the write can leave a damaged database, so the result is not durable by
    // itself.
    const std::string header = "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; PRAGMA application_id = " +
                               std::to_string(Store::kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(Store::kFormatVersion) + ";";
    if (!database.Exec(header.c_str(), error) || !database.Exec("BEGIN", error) ||
        !database.Exec(kDataFileTables, error))
        return false;

    // SQLite compiles a statement against the existing schema, so these can be prepared only after
    // the tables have been made.
    SqliteStatement file(database, "INSERT INTO file(id, glp, signed) VALUES (1, ?1, ?2)");
    SqliteStatement channel(database, "INSERT INTO channels(number, interval, enabled) VALUES (?1, ?2, ?3)");
    SqliteStatement block(database,
                          "INSERT INTO blocks(number, start_utc, utc_offset, requested_seconds, recorded_seconds, "
                          "stopped_early, intervals) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    SqliteStatement samples(database, "INSERT INTO samples(block, channel, data) VALUES (?1, ?2, ?3)");
    SqliteStatement comment(database, "INSERT INTO comments(number, flags, channel, position, text, kind, added_utc) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    SqliteStatement stream(database, "INSERT INTO streams(name, data) VALUES (?1, ?2)");
    // Checking the statements together, before the first row, lets the loops below bind without
    // testing them again.
    for (const SqliteStatement* statement : {&file, &channel, &block, &samples, &comment, &stream}) {
        if (!statement->Ok()) {
            error = statement->Message();
            return false;
        }
    }

    file.Bind(1, std::int64_t{content.glp ? 1 : 0});
    file.Bind(2, std::int64_t{content.signedFile ? 1 : 0});
    if (!file.Run(error))
        return false;
    for (std::size_t i = 0; i < content.channels.size(); ++i) {
        channel.Bind(1, static_cast<std::int64_t>(i));
        channel.Bind(2, content.channels[i].interval);
        channel.Bind(3, std::int64_t{content.channels[i].on ? 1 : 0});
        if (!channel.Run(error))
            return false;
    }
    for (std::size_t i = 0; i < content.blocks.size(); ++i) {
        const RecordedBlock& recorded = content.blocks[i];
        // The encoded bytes stay in a named local until after Run, so the pointer given to Bind is
        // valid while the statement executes.
        const std::vector<unsigned char> intervals = EncodeNumberBlob(recorded.intervals);
        block.Bind(1, static_cast<std::int64_t>(i));
        block.Bind(2, std::int64_t{recorded.startUtc});
        block.Bind(3, std::int64_t{recorded.startOffset});
        block.Bind(4, recorded.requestedSeconds);
        block.Bind(5, recorded.seconds);
        block.Bind(6, std::int64_t{recorded.stoppedEarly ? 1 : 0});
        block.Bind(7, intervals.data(), intervals.size());
        if (!block.Run(error))
            return false;
        // The loop follows the sample lists, not the intervals: with three intervals and two
        // sample lists, rows are written for channels 0 and 1 and none for channel 2. An empty
        // list still gets a row.
        for (std::size_t c = 0; c < recorded.samples.size(); ++c) {
            const std::vector<unsigned char> data = EncodeNumberBlob(recorded.samples[c]);
            samples.Bind(1, static_cast<std::int64_t>(i));
            samples.Bind(2, static_cast<std::int64_t>(c));
            samples.Bind(3, data.data(), data.size());
            if (!samples.Run(error))
                return false;
        }
    }
    // Text is UTF-8 in the file; a lossy conversion would change a comment.
    std::string text;
    for (std::size_t i = 0; i < content.comments.size(); ++i) {
        const DataComment& written = content.comments[i];
        // The conversion is checked here too, so that text which is not valid UTF-16 stops the
        // write instead of being stored altered.
        if (!Utf16ToUtf8Strict(written.text, text)) {
            error = "comment " + ShownNumber(i) + " has a text that is not valid Unicode";
            return false;
        }
        comment.Bind(1, static_cast<std::int64_t>(i));
        comment.Bind(2, std::int64_t{written.flags});
        comment.Bind(3, std::int64_t{written.channel});
        comment.Bind(4, std::int64_t{written.position});
        comment.Bind(5, text);
        comment.Bind(6, std::int64_t{written.kind});
        comment.Bind(7, std::int64_t{written.addedUtc});
        if (!comment.Run(error))
            return false;
    }
    // Stream names are the table's primary key, so they are converted as strictly as comments: a
    // replaced character could make two names equal and the insert fail.
    for (const auto& [name, data] : content.streams) {
        if (!Utf16ToUtf8Strict(name, text)) {
            error = "a module stream has no valid name";
            return false;
        }
        stream.Bind(1, text);
        stream.Bind(2, data.data(), data.size());
        if (!stream.Run(error))
            return false;
    }
    return true;
}

} // namespace Kymorex
