/*
 * Fills a DataFileContent from the tables of an open SQLite database and stops at the first thing
 * that breaks a rule. The tables are checked first, then read one after another, with blocks ahead
 * of the samples that are appended to them. Typed column readers refuse a value of the wrong
 * storage type instead of letting SQLite convert it, and blobs and texts add to one byte total for
 * the whole file. A failure leaves its reason in the reader and the content partly filled, so the
 * caller must not use the content then.
 */
#include "host/app/DataFileReader.h"

#include "host/app/DataFileRules.h"
#include "host/app/DataFileSchema.h"
#include "host/app/NumberBlob.h"
#include "host/app/SqliteDataFileStore.h"
#include "host/app/SqliteHandles.h"
#include "platform/win32/WideChar.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace Kymorex {

namespace {

using Store = SqliteDataFileStore;

// Serves one read of one file. The content passed in must have no blocks, comments or streams yet:
// rows are numbered against the current sizes, so with one block already there, row 0 would be
// compared with 1 and refused.
class Reader {
public:
    Reader(SqliteDatabase& database, DataFileContent& content) : mDatabase(database), mContent(content) {}

    // The reason is in Error() when one fails.
    bool Tables()
    {
        for (const char* table : kDataFileTableNames) {
            SqliteStatement query(mDatabase, "SELECT type, rootpage FROM sqlite_schema WHERE name = ?1");
            if (!query.Ok())
                return SqlFailed(query);
            // SQLITE_STATIC means SQLite does not copy the name, so the pointer must stay valid
            // while the statement uses it.
            sqlite3_bind_text(query.Handle(), 1, table, -1, SQLITE_STATIC);
            int result = sqlite3_step(query.Handle());
            if (result == SQLITE_DONE)
                return Damaged(std::string("its table ") + table + " is missing");
            if (result != SQLITE_ROW)
                return SqlFailed(query);
            // Both columns are needed: a view has its own type, but a virtual table is also typed
            // "table" and differs by its root page of 0.
            const unsigned char* type = sqlite3_column_text(query.Handle(), 0);
            // Only stored tables: a view or a virtual table would run whatever its definition says.
            if (type == nullptr || std::strcmp(reinterpret_cast<const char*>(type), "table") != 0 ||
                sqlite3_column_int64(query.Handle(), 1) <= 0)
                return Damaged(std::string(table) + " is no plain table");
        }
        return true;
    }

    bool File()
    {
        SqliteStatement query(mDatabase, "SELECT id, glp, signed FROM file");
        if (!query.Ok())
            return SqlFailed(query);
        std::size_t rows = 0;
        // Steps on to the end instead of reading a single row, so that a second row is noticed and
        // refused. Exactly one row, with id 1, passes.
        for (;;) {
            int result = sqlite3_step(query.Handle());
            if (result == SQLITE_DONE)
                break;
            if (result != SQLITE_ROW)
                return SqlFailed(query);
            std::int64_t id = 0;
            if (++rows > 1 || !Integer(query, 0, id) || id != 1 || !Flag(query, 1, mContent.glp) ||
                !Flag(query, 2, mContent.signedFile))
                return Damaged("its file properties are not valid");
        }
        return rows == 1 || Damaged("its file properties are missing");
    }

    bool Channels()
    {
        // Removes the four default channels; with them in place the first row, number 0, would be
        // compared with 4 and refused.
        mContent.channels.clear();
        return EachRow("SELECT number, interval, enabled FROM channels ORDER BY number", [&](SqliteStatement& query) {
            // The count so far is also the number this row must carry. Rows 0, 1, 3 fail at the
            // third, where 2 is expected, and a repeated number fails in the same way.
            const std::size_t index = mContent.channels.size();
            if (index >= Store::kChannelLimit)
                return Damaged("it has more than " + std::to_string(Store::kChannelLimit) + " channels");
            ChannelSetting channel;
            if (!Number(query, 0, index) || !Real(query, 1, channel.interval) || !Flag(query, 2, channel.on))
                return Damaged("channel " + ShownNumber(index) + " is not valid");
            mContent.channels.push_back(channel);
            return true;
        });
    }

    bool Blocks()
    {
        return EachRow("SELECT number, start_utc, utc_offset, requested_seconds, recorded_seconds, "
                       "stopped_early, intervals FROM blocks ORDER BY number",
                       [&](SqliteStatement& query) {
                           const std::size_t index = mContent.blocks.size();
                           if (index >= Store::kBlockLimit)
                               return Damaged("it has more than " + std::to_string(Store::kBlockLimit) + " records");
                           RecordedBlock block;
                           std::int64_t start = 0;
                           std::int64_t offset = 0;
                           const unsigned char* intervals = nullptr;
                           std::size_t size = 0;
                           // The offset is checked while still 64 bits wide, since it is narrowed
                           // to LONG below. The blob's size is checked before decoding, so an
                           // oversized one is never decoded.
                           if (!Number(query, 0, index) || !Integer(query, 1, start) || !Integer(query, 2, offset) ||
                               offset < -Store::kOffsetLimit || offset > Store::kOffsetLimit ||
                               !Real(query, 3, block.requestedSeconds) || !Real(query, 4, block.seconds) ||
                               !Flag(query, 5, block.stoppedEarly) || !Blob(query, 6, intervals, size) ||
                               size > Store::kChannelLimit * sizeof(double) ||
                               !DecodeNumberBlob(intervals, size, block.intervals))
                               return Damaged("record " + ShownNumber(index) + " is not valid");
                           block.startUtc = start;
                           block.startOffset = static_cast<LONG>(offset);
                           mContent.blocks.push_back(std::move(block));
                           return true;
                       });
    }

    // In the order of their blocks and channels, each channel of a block once, without gaps.
    bool Samples()
    {
        return EachRow("SELECT block, channel, data FROM samples ORDER BY block, channel", [&](SqliteStatement& query) {
            std::int64_t block = 0;
            std::int64_t channel = 0;
            const unsigned char* data = nullptr;
            std::size_t size = 0;
            // The sign is tested before the cast, because a negative number would turn into a huge
            // unsigned one.
            if (!Integer(query, 0, block) || block < 0 || static_cast<std::uint64_t>(block) >= mContent.blocks.size())
                return Damaged("it has samples of a record it does not have");
            RecordedBlock& recorded = mContent.blocks[static_cast<std::size_t>(block)];
            const std::string name = "the samples of record " + ShownNumber(static_cast<std::size_t>(block));
            // The samples gathered so far give the next channel expected. For a block with two
            // intervals, channels 0 and 1 pass in that order; starting at 1, repeating 0 or going
            // on to 2 is refused. A block without sample rows keeps its list empty.
            if (!Integer(query, 1, channel) || channel < 0 ||
                static_cast<std::uint64_t>(channel) != recorded.samples.size() ||
                recorded.samples.size() >= recorded.intervals.size())
                return Damaged(name + " are not in their channels' order");
            if (!Blob(query, 2, data, size) || size > Store::kSampleBytesLimit)
                return Damaged(name + " are not valid");
            std::vector<float> values;
            if (!DecodeNumberBlob(data, size, values))
                return Damaged(name + " are not valid");
            recorded.samples.push_back(std::move(values));
            return true;
        });
    }

    bool Comments()
    {
        return EachRow("SELECT number, flags, channel, position, text, kind, added_utc FROM comments "
                       "ORDER BY number",
                       [&](SqliteStatement& query) {
                           const std::size_t index = mContent.comments.size();
                           if (index >= Store::kCommentLimit)
                               return Damaged("it has more than " + std::to_string(Store::kCommentLimit) + " comments");
                           DataComment comment;
                           std::int64_t position = 0;
                           std::int64_t added = 0;
                           // Integer writes through a std::int64_t reference, so position and time
                           // go through locals and are converted to the fields' own types
                           // afterwards.
                           if (!Number(query, 0, index) || !Long(query, 1, comment.flags) ||
                               !Long(query, 2, comment.channel) || !Integer(query, 3, position) ||
                               !Text(query, 4, Store::kTextLimit, comment.text) || !Long(query, 5, comment.kind) ||
                               !Integer(query, 6, added))
                               return Damaged("comment " + ShownNumber(index) + " is not valid");
                           comment.position = position;
                           comment.addedUtc = added;
                           mContent.comments.push_back(std::move(comment));
                           return true;
                       });
    }

    bool Streams()
    {
        return EachRow("SELECT name, data FROM streams ORDER BY name", [&](SqliteStatement& query) {
            if (mContent.streams.size() >= Store::kStreamLimit)
                return Damaged("it has more than " + std::to_string(Store::kStreamLimit) + " module streams");
            std::u16string name;
            const unsigned char* data = nullptr;
            std::size_t size = 0;
            // Text takes its length from SQLite, so a NUL inside a name would get through without
            // this test.
            if (!Text(query, 0, Store::kStreamNameLimit, name) || name.empty() ||
                name.find(u'\0') != std::u16string::npos || !Blob(query, 1, data, size) ||
                size > Store::kStreamBytesLimit)
                return Damaged("a module stream is not valid");
            // An empty blob may come as a null pointer with size 0, which gives an empty vector.
            // The map keeps the first entry on a duplicate name, and emplace reports it through
            // `second`.
            if (!mContent.streams.emplace(std::move(name), std::vector<BYTE>(data, data + size)).second)
                return Damaged("two module streams have the same name");
            return true;
        });
    }

    const std::string& Error() const { return mError; }

private:
    // Runs `row` on each row the query gives; false at the first row it refuses or when SQLite
    // fails.
    template <class RowReader> bool EachRow(const char* sql, RowReader row)
    {
        // An empty table succeeds, as the first step already reports SQLITE_DONE.
        SqliteStatement query(mDatabase, sql);
        if (!query.Ok())
            return SqlFailed(query);
        for (;;) {
            const int result = sqlite3_step(query.Handle());
            if (result == SQLITE_DONE)
                return true;
            if (result != SQLITE_ROW)
                return SqlFailed(query);
            // The row function must have set the reason through Damaged before it returns false;
            // nothing is added here.
            if (!row(query))
                return false;
        }
    }

    // Returns false so that callers can set the reason and fail in one statement.
    bool Damaged(std::string detail)
    {
        mError = std::move(detail);
        return false;
    }
    bool SqlFailed(const SqliteStatement& statement) { return Damaged(statement.Message()); }

    // Counts bytes as stored, so text counts in UTF-8. The total spans all tables because many
    // items, each within its own limit, could still add up to too much. A total equal to the limit
    // passes.
    bool Count(std::size_t bytes)
    {
        mBytes += bytes;
        return mBytes <= Store::kContentBytesLimit;
    }

    static bool Integer(const SqliteStatement& query, int column, std::int64_t& value)
    {
        // The type must be asked before the value is read: SQLite would convert a NULL or the text
        // "abc" to 0, and the type is undefined after a conversion.
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_INTEGER)
            return false;
        value = sqlite3_column_int64(query.Handle(), column);
        return true;
    }
    // A row's number, which must be its place in the table.
    static bool Number(const SqliteStatement& query, int column, std::size_t expected)
    {
        std::int64_t value = 0;
        return Integer(query, column, value) && value >= 0 && static_cast<std::uint64_t>(value) == expected;
    }
    static bool Long(const SqliteStatement& query, int column, LONG& value)
    {
        std::int64_t wide = 0;
        // Refuses what would change when narrowed: 2147483648 fails here and does not become
        // negative.
        if (!Integer(query, column, wide) || wide < INT32_MIN || wide > INT32_MAX)
            return false;
        value = static_cast<LONG>(wide);
        return true;
    }
    static bool Flag(const SqliteStatement& query, int column, bool& value)
    {
        std::int64_t number = 0;
        if (!Integer(query, column, number) || (number != 0 && number != 1))
            return false;
        value = number == 1;
        return true;
    }
    static bool Real(const SqliteStatement& query, int column, double& value)
    {
        // An integer value is refused, even a whole number such as 1. A column with REAL affinity
        // hands out 1 as a float, so it passes there.
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_FLOAT)
            return false;
        value = sqlite3_column_double(query.Handle(), column);
        return true;
    }
    bool Blob(const SqliteStatement& query, int column, const unsigned char*& data, std::size_t& size)
    {
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_BLOB)
            return false;
        // The bytes belong to SQLite and last only until the statement steps again, so callers
        // decode or copy them within the same row.
        data = static_cast<const unsigned char*>(sqlite3_column_blob(query.Handle(), column));
        const int bytes = sqlite3_column_bytes(query.Handle(), column);
        // A null pointer is normal for an empty blob; with a size above 0 it means that SQLite
        // failed to deliver the bytes.
        if (bytes < 0 || (data == nullptr && bytes != 0))
            return false;
        size = static_cast<std::size_t>(bytes);
        return Count(size);
    }
    bool Text(const SqliteStatement& query, int column, std::size_t limit, std::u16string& text)
    {
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_TEXT)
            return false;
        // Fetched before the size, because this call may convert the text to UTF-8 and the size
        // must be that of the converted form.
        const unsigned char* data = sqlite3_column_text(query.Handle(), column);
        const int bytes = sqlite3_column_bytes(query.Handle(), column);
        // A UTF-16 unit takes at most three bytes of UTF-8.
        if (data == nullptr || bytes < 0 || static_cast<std::size_t>(bytes) > limit * 3 ||
            !Count(static_cast<std::size_t>(bytes)))
            return false;
        const std::string_view utf8(reinterpret_cast<const char*>(data), static_cast<std::size_t>(bytes));
        // The byte test above is only a rough bound: with a limit of 100, 300 ASCII bytes pass it
        // but make 300 units, so the converted length is checked too.
        return Utf8ToUtf16Strict(utf8, text) && text.size() <= limit;
    }

    SqliteDatabase& mDatabase;
    DataFileContent& mContent;
    std::string mError;
    // Running total kept by Count; 64 bits wide, so it cannot wrap before the limit stops the
    // read.
    std::uint64_t mBytes = 0;
};

} // namespace

bool ReadDataFileTables(SqliteDatabase& database, DataFileContent& content, std::string& error)
{
    Reader reader(database, content);
    // The order matters: Samples looks up blocks and their intervals, so Blocks must have run. The
    // first false skips the rest, which keeps its reason from being overwritten.
    if (reader.Tables() && reader.File() && reader.Channels() && reader.Blocks() && reader.Samples() &&
        reader.Comments() && reader.Streams())
        return true;
    error = reader.Error();
    return false;
}

} // namespace Kymorex
