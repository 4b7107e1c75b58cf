#include "host/app/SqliteDataFileStore.h"

#include "platform/win32/FileSystem.h"
#include "platform/win32/WideChar.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace Kymorex {

namespace {

using LoadResult = DataFileStore::LoadResult;
using Store = SqliteDataFileStore;

// The tables of format 1. STRICT keeps a value of another type out; every count and size is
// checked again when a file is read, as a file may come from anywhere.
constexpr char kSchema[] = R"(
CREATE TABLE file(id INTEGER PRIMARY KEY CHECK (id = 1), glp INTEGER NOT NULL, signed INTEGER NOT NULL) STRICT;
CREATE TABLE channels(number INTEGER PRIMARY KEY, interval REAL NOT NULL, enabled INTEGER NOT NULL) STRICT;
CREATE TABLE blocks(number INTEGER PRIMARY KEY, start_utc INTEGER NOT NULL, utc_offset INTEGER NOT NULL,
                    requested_seconds REAL NOT NULL, recorded_seconds REAL NOT NULL,
                    stopped_early INTEGER NOT NULL, intervals BLOB NOT NULL) STRICT;
CREATE TABLE samples(block INTEGER NOT NULL, channel INTEGER NOT NULL, data BLOB NOT NULL,
                     PRIMARY KEY (block, channel)) STRICT;
CREATE TABLE comments(number INTEGER PRIMARY KEY, flags INTEGER NOT NULL, channel INTEGER NOT NULL,
                      position INTEGER NOT NULL, text TEXT NOT NULL, kind INTEGER NOT NULL,
                      added_utc INTEGER NOT NULL) STRICT;
CREATE TABLE streams(name TEXT PRIMARY KEY, data BLOB NOT NULL) STRICT;
)";

constexpr const char* kTables[] = {"file", "channels", "blocks", "samples", "comments", "streams"};

std::string SystemError(int code)
{
    return std::error_code(code, std::generic_category()).message();
}

std::string Ordinal(std::size_t index)
{
    return std::to_string(index + 1);
}

// ---- Text: UTF-8 in the file, checked both ways, as a lossy conversion would change a comment.

bool ToUtf8(std::u16string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

bool IsValidUtf16(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool FromUtf8(const unsigned char* bytes, std::size_t size, std::u16string& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        char32_t c = 0;
        std::size_t extra = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            extra = 1;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            extra = 2;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            extra = 3;
            least = 0x10000;
        } else {
            return false;
        }
        if (size - i - 1 < extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += extra + 1;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return true;
}

// ---- Numbers in blobs: little-endian IEEE 754, whatever the machine's own order.

template <typename Number> using BitsOf = std::conditional_t<sizeof(Number) == 8, std::uint64_t, std::uint32_t>;

template <typename Number> std::vector<unsigned char> ToBlob(const std::vector<Number>& values)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(values.size() * sizeof(Number));
    for (Number value : values) {
        const auto bits = std::bit_cast<BitsOf<Number>>(value);
        for (std::size_t i = 0; i < sizeof(bits); ++i)
            bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    return bytes;
}

template <typename Number> bool FromBlob(const unsigned char* bytes, std::size_t size, std::vector<Number>& values)
{
    if (size % sizeof(Number) != 0)
        return false;
    values.clear();
    values.reserve(size / sizeof(Number));
    for (std::size_t at = 0; at < size; at += sizeof(Number)) {
        BitsOf<Number> bits = 0;
        for (std::size_t i = 0; i < sizeof(bits); ++i)
            bits |= static_cast<BitsOf<Number>>(bytes[at + i]) << (8 * i);
        values.push_back(std::bit_cast<Number>(bits));
    }
    return true;
}

// ---- What a data file may hold: the same rules for what is saved and for what is read.

bool IsPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

bool IsDuration(double value)
{
    return std::isfinite(value) && value >= 0.0;
}

std::string Problem(const DataFileContent& content)
{
    if (content.channels.empty())
        return "it has no channel";
    if (content.channels.size() > Store::kChannelLimit)
        return "it has more than " + std::to_string(Store::kChannelLimit) + " channels";
    for (std::size_t i = 0; i < content.channels.size(); ++i) {
        if (!IsPositive(content.channels[i].interval))
            return "channel " + Ordinal(i) + " has no valid sample interval";
    }
    if (content.blocks.size() > Store::kBlockLimit)
        return "it has more than " + std::to_string(Store::kBlockLimit) + " records";
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < content.blocks.size(); ++i) {
        const RecordedBlock& block = content.blocks[i];
        const std::string name = "record " + Ordinal(i);
        if (!IsDuration(block.requestedSeconds) || !IsDuration(block.seconds))
            return name + " has no valid length";
        if (block.startOffset < -Store::kOffsetLimit || block.startOffset > Store::kOffsetLimit)
            return name + " has no valid UTC offset";
        if (block.intervals.size() > Store::kChannelLimit)
            return name + " has more than " + std::to_string(Store::kChannelLimit) + " channels";
        for (double interval : block.intervals) {
            if (!IsPositive(interval))
                return name + " has no valid sample interval";
        }
        if (block.samples.size() > block.intervals.size())
            return name + " has samples of more channels than it recorded";
        for (const std::vector<float>& samples : block.samples) {
            if (samples.size() > Store::kSampleBytesLimit / sizeof(float))
                return name + " has too many samples in one channel";
            bytes += samples.size() * sizeof(float);
        }
        bytes += block.intervals.size() * sizeof(double);
    }
    if (content.comments.size() > Store::kCommentLimit)
        return "it has more than " + std::to_string(Store::kCommentLimit) + " comments";
    for (std::size_t i = 0; i < content.comments.size(); ++i) {
        const DataComment& comment = content.comments[i];
        if (comment.channel < -1 || comment.channel >= static_cast<LONG>(Store::kChannelLimit))
            return "comment " + Ordinal(i) + " is on no valid channel";
        if (comment.text.size() > Store::kTextLimit)
            return "comment " + Ordinal(i) + " is longer than " + std::to_string(Store::kTextLimit) + " characters";
        if (!IsValidUtf16(comment.text))
            return "comment " + Ordinal(i) + " has a text that is not valid Unicode";
        bytes += comment.text.size() * 3;
    }
    if (content.streams.size() > Store::kStreamLimit)
        return "it has more than " + std::to_string(Store::kStreamLimit) + " module streams";
    for (const auto& [name, data] : content.streams) {
        // A NUL would end the name where the modules read it, and it would name another stream.
        if (name.empty() || name.size() > Store::kStreamNameLimit || !IsValidUtf16(name) ||
            name.find(u'\0') != std::u16string::npos)
            return "a module stream has no valid name";
        if (data.size() > Store::kStreamBytesLimit)
            return "the module stream " + Utf16ToUtf8(name) + " is larger than " +
                   std::to_string(Store::kStreamBytesLimit) + " bytes";
        bytes += data.size();
    }
    if (bytes > Store::kContentBytesLimit)
        return "it holds more than " + std::to_string(Store::kContentBytesLimit) + " bytes";
    return {};
}

// ---- SQLite, with every handle released on every path.

// A name that SQLite takes as a plain file name even where it reads URIs.
std::string DatabaseName(const std::string& native)
{
    return native.rfind("file:", 0) == 0 ? "./" + native : native;
}

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database()
    {
        if (mHandle != nullptr)
            sqlite3_close_v2(mHandle);
    }

    bool Open(const std::string& native, int flags, std::string& error)
    {
        int result = sqlite3_open_v2(DatabaseName(native).c_str(), &mHandle, flags, nullptr);
        if (result == SQLITE_OK)
            return true;
        error = mHandle != nullptr ? sqlite3_errmsg(mHandle) : sqlite3_errstr(result);
        return false;
    }

    // The statements made on it must be gone.
    bool Close(std::string& error)
    {
        int result = sqlite3_close(mHandle);
        if (result != SQLITE_OK) {
            error = sqlite3_errmsg(mHandle);
            return false;
        }
        mHandle = nullptr;
        return true;
    }

    bool Exec(const char* sql, std::string& error)
    {
        if (sqlite3_exec(mHandle, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        error = sqlite3_errmsg(mHandle);
        return false;
    }

    sqlite3* Handle() const { return mHandle; }
    std::string Message() const { return sqlite3_errmsg(mHandle); }

private:
    sqlite3* mHandle = nullptr;
};

class Statement {
public:
    Statement(Database& database, const char* sql) : mDatabase(database)
    {
        if (sqlite3_prepare_v2(database.Handle(), sql, -1, &mHandle, nullptr) != SQLITE_OK)
            mHandle = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(mHandle); }

    bool Ok() const { return mHandle != nullptr; }
    sqlite3_stmt* Handle() const { return mHandle; }
    std::string Message() const { return mDatabase.Message(); }

    // Runs an insert with what was bound, and makes the statement ready for the next row.
    bool Run(std::string& error)
    {
        int result = sqlite3_step(mHandle);
        if (result != SQLITE_DONE) {
            error = Message();
            return false;
        }
        sqlite3_reset(mHandle);
        sqlite3_clear_bindings(mHandle);
        return true;
    }

    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(mHandle, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(mHandle, index, value); }
    void Bind(int index, const std::string& text)
    {
        sqlite3_bind_text(mHandle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, const void* data, std::size_t size)
    {
        // A zero-length blob, not a null: a null pointer would bind NULL.
        if (size == 0)
            sqlite3_bind_zeroblob(mHandle, index, 0);
        else
            sqlite3_bind_blob64(mHandle, index, data, size, SQLITE_TRANSIENT);
    }

private:
    Database& mDatabase;
    sqlite3_stmt* mHandle = nullptr;
};

// ---- Writing.

bool WriteTables(Database& database, const DataFileContent& content, std::string& error)
{
    const std::string header = "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; PRAGMA application_id = " +
                               std::to_string(Store::kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(Store::kFormatVersion) + ";";
    if (!database.Exec(header.c_str(), error) || !database.Exec("BEGIN", error) || !database.Exec(kSchema, error))
        return false;

    Statement file(database, "INSERT INTO file(id, glp, signed) VALUES (1, ?1, ?2)");
    Statement channel(database, "INSERT INTO channels(number, interval, enabled) VALUES (?1, ?2, ?3)");
    Statement block(database, "INSERT INTO blocks(number, start_utc, utc_offset, requested_seconds, recorded_seconds, "
                              "stopped_early, intervals) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    Statement samples(database, "INSERT INTO samples(block, channel, data) VALUES (?1, ?2, ?3)");
    Statement comment(database, "INSERT INTO comments(number, flags, channel, position, text, kind, added_utc) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    Statement stream(database, "INSERT INTO streams(name, data) VALUES (?1, ?2)");
    for (const Statement* statement : {&file, &channel, &block, &samples, &comment, &stream}) {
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
        const std::vector<unsigned char> intervals = ToBlob(recorded.intervals);
        block.Bind(1, static_cast<std::int64_t>(i));
        block.Bind(2, std::int64_t{recorded.startUtc});
        block.Bind(3, std::int64_t{recorded.startOffset});
        block.Bind(4, recorded.requestedSeconds);
        block.Bind(5, recorded.seconds);
        block.Bind(6, std::int64_t{recorded.stoppedEarly ? 1 : 0});
        block.Bind(7, intervals.data(), intervals.size());
        if (!block.Run(error))
            return false;
        for (std::size_t c = 0; c < recorded.samples.size(); ++c) {
            const std::vector<unsigned char> data = ToBlob(recorded.samples[c]);
            samples.Bind(1, static_cast<std::int64_t>(i));
            samples.Bind(2, static_cast<std::int64_t>(c));
            samples.Bind(3, data.data(), data.size());
            if (!samples.Run(error))
                return false;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < content.comments.size(); ++i) {
        const DataComment& written = content.comments[i];
        ToUtf8(written.text, text);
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
    for (const auto& [name, data] : content.streams) {
        ToUtf8(name, text);
        stream.Bind(1, text);
        stream.Bind(2, data.data(), data.size());
        if (!stream.Run(error))
            return false;
    }
    return true;
}

// The new file beside the target until it replaces it; removed on every other way out.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
        if (!mPath.empty())
            ::unlink(mPath.c_str());
    }

    bool Create(const std::string& folder, std::string& error)
    {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string path =
                folder + "/.vyrkym-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".saving";
            int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor >= 0) {
                mDescriptor = descriptor;
                mPath = std::move(path);
                return true;
            }
            if (errno != EEXIST) {
                error = "cannot write in its folder: " + SystemError(errno);
                return false;
            }
        }
        error = "cannot find a free name for the new file in its folder";
        return false;
    }

    bool Sync(std::string& error)
    {
        int result = ::fsync(mDescriptor);
        int closed = ::close(mDescriptor);
        mDescriptor = -1;
        if (result != 0 || closed != 0) {
            error = "cannot write the new file to disk: " + SystemError(errno);
            return false;
        }
        return true;
    }

    bool Replace(const std::string& target, std::string& error)
    {
        if (::rename(mPath.c_str(), target.c_str()) != 0) {
            error = "cannot put the new file in place: " + SystemError(errno);
            return false;
        }
        mPath.clear();
        return true;
    }

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    int mDescriptor = -1;
};

// The rename is on disk only once the folder is; the file is in place either way.
void SyncFolder(const std::string& folder)
{
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::string FolderOf(const std::string& native)
{
    std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

// The file that a path names once its links are followed: the path itself when it is no link
// (or nothing is there yet), else the end of its chain of links, which may not exist yet
// either. Empty, with the reason, for a chain that does not end.
std::string LinkTarget(std::string path, std::string& error)
{
    constexpr int kLinkLimit = 40;
    for (int followed = 0; followed <= kLinkLimit; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) + 256, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            error = "the link there cannot be read";
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    error = "the links there lead round in a circle";
    return {};
}

// ---- Reading: every value's type, range and size is checked before it is used.

class Reader {
public:
    Reader(Database& database, DataFileContent& content) : mDatabase(database), mContent(content) {}

    // The reason is in Error() when one fails.
    bool Tables()
    {
        for (const char* table : kTables) {
            Statement query(mDatabase, "SELECT type, rootpage FROM sqlite_schema WHERE name = ?1");
            if (!query.Ok())
                return SqlFailed(query);
            sqlite3_bind_text(query.Handle(), 1, table, -1, SQLITE_STATIC);
            int result = sqlite3_step(query.Handle());
            if (result == SQLITE_DONE)
                return Damaged(std::string("its table ") + table + " is missing");
            if (result != SQLITE_ROW)
                return SqlFailed(query);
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
        Statement query(mDatabase, "SELECT id, glp, signed FROM file");
        if (!query.Ok())
            return SqlFailed(query);
        std::size_t rows = 0;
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
        mContent.channels.clear();
        return EachRow("SELECT number, interval, enabled FROM channels ORDER BY number", [&](Statement& query) {
            const std::size_t index = mContent.channels.size();
            if (index >= Store::kChannelLimit)
                return Damaged("it has more than " + std::to_string(Store::kChannelLimit) + " channels");
            ChannelSetting channel;
            if (!Number(query, 0, index) || !Real(query, 1, channel.interval) || !Flag(query, 2, channel.on))
                return Damaged("channel " + Ordinal(index) + " is not valid");
            mContent.channels.push_back(channel);
            return true;
        });
    }

    bool Blocks()
    {
        return EachRow("SELECT number, start_utc, utc_offset, requested_seconds, recorded_seconds, "
                       "stopped_early, intervals FROM blocks ORDER BY number",
                       [&](Statement& query) {
                           const std::size_t index = mContent.blocks.size();
                           if (index >= Store::kBlockLimit)
                               return Damaged("it has more than " + std::to_string(Store::kBlockLimit) + " records");
                           RecordedBlock block;
                           std::int64_t start = 0;
                           std::int64_t offset = 0;
                           const unsigned char* intervals = nullptr;
                           std::size_t size = 0;
                           if (!Number(query, 0, index) || !Integer(query, 1, start) || !Integer(query, 2, offset) ||
                               offset < -Store::kOffsetLimit || offset > Store::kOffsetLimit ||
                               !Real(query, 3, block.requestedSeconds) || !Real(query, 4, block.seconds) ||
                               !Flag(query, 5, block.stoppedEarly) || !Blob(query, 6, intervals, size) ||
                               size > Store::kChannelLimit * sizeof(double) ||
                               !FromBlob(intervals, size, block.intervals))
                               return Damaged("record " + Ordinal(index) + " is not valid");
                           block.startUtc = start;
                           block.startOffset = static_cast<LONG>(offset);
                           mContent.blocks.push_back(std::move(block));
                           return true;
                       });
    }

    // In the order of their blocks and channels, each channel of a block once, without gaps.
    bool Samples()
    {
        return EachRow("SELECT block, channel, data FROM samples ORDER BY block, channel", [&](Statement& query) {
            std::int64_t block = 0;
            std::int64_t channel = 0;
            const unsigned char* data = nullptr;
            std::size_t size = 0;
            if (!Integer(query, 0, block) || block < 0 || static_cast<std::uint64_t>(block) >= mContent.blocks.size())
                return Damaged("it has samples of a record it does not have");
            RecordedBlock& recorded = mContent.blocks[static_cast<std::size_t>(block)];
            const std::string name = "the samples of record " + Ordinal(static_cast<std::size_t>(block));
            if (!Integer(query, 1, channel) || channel < 0 ||
                static_cast<std::uint64_t>(channel) != recorded.samples.size() ||
                recorded.samples.size() >= recorded.intervals.size())
                return Damaged(name + " are not in their channels' order");
            if (!Blob(query, 2, data, size) || size > Store::kSampleBytesLimit)
                return Damaged(name + " are not valid");
            std::vector<float> values;
            if (!FromBlob(data, size, values))
                return Damaged(name + " are not valid");
            recorded.samples.push_back(std::move(values));
            return true;
        });
    }

    bool Comments()
    {
        return EachRow("SELECT number, flags, channel, position, text, kind, added_utc FROM comments "
                       "ORDER BY number",
                       [&](Statement& query) {
                           const std::size_t index = mContent.comments.size();
                           if (index >= Store::kCommentLimit)
                               return Damaged("it has more than " + std::to_string(Store::kCommentLimit) + " comments");
                           DataComment comment;
                           std::int64_t position = 0;
                           std::int64_t added = 0;
                           if (!Number(query, 0, index) || !Long(query, 1, comment.flags) ||
                               !Long(query, 2, comment.channel) || !Integer(query, 3, position) ||
                               !Text(query, 4, Store::kTextLimit, comment.text) || !Long(query, 5, comment.kind) ||
                               !Integer(query, 6, added))
                               return Damaged("comment " + Ordinal(index) + " is not valid");
                           comment.position = position;
                           comment.addedUtc = added;
                           mContent.comments.push_back(std::move(comment));
                           return true;
                       });
    }

    bool Streams()
    {
        return EachRow("SELECT name, data FROM streams ORDER BY name", [&](Statement& query) {
            if (mContent.streams.size() >= Store::kStreamLimit)
                return Damaged("it has more than " + std::to_string(Store::kStreamLimit) + " module streams");
            std::u16string name;
            const unsigned char* data = nullptr;
            std::size_t size = 0;
            if (!Text(query, 0, Store::kStreamNameLimit, name) || name.empty() ||
                name.find(u'\0') != std::u16string::npos || !Blob(query, 1, data, size) ||
                size > Store::kStreamBytesLimit)
                return Damaged("a module stream is not valid");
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
        Statement query(mDatabase, sql);
        if (!query.Ok())
            return SqlFailed(query);
        for (;;) {
            const int result = sqlite3_step(query.Handle());
            if (result == SQLITE_DONE)
                return true;
            if (result != SQLITE_ROW)
                return SqlFailed(query);
            if (!row(query))
                return false;
        }
    }

    bool Damaged(std::string detail)
    {
        mError = std::move(detail);
        return false;
    }
    bool SqlFailed(const Statement& statement) { return Damaged(statement.Message()); }

    bool Count(std::size_t bytes)
    {
        mBytes += bytes;
        return mBytes <= Store::kContentBytesLimit;
    }

    static bool Integer(const Statement& query, int column, std::int64_t& value)
    {
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_INTEGER)
            return false;
        value = sqlite3_column_int64(query.Handle(), column);
        return true;
    }
    // A row's number, which must be its place in the table.
    static bool Number(const Statement& query, int column, std::size_t expected)
    {
        std::int64_t value = 0;
        return Integer(query, column, value) && value >= 0 && static_cast<std::uint64_t>(value) == expected;
    }
    static bool Long(const Statement& query, int column, LONG& value)
    {
        std::int64_t wide = 0;
        if (!Integer(query, column, wide) || wide < INT32_MIN || wide > INT32_MAX)
            return false;
        value = static_cast<LONG>(wide);
        return true;
    }
    static bool Flag(const Statement& query, int column, bool& value)
    {
        std::int64_t number = 0;
        if (!Integer(query, column, number) || (number != 0 && number != 1))
            return false;
        value = number == 1;
        return true;
    }
    static bool Real(const Statement& query, int column, double& value)
    {
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_FLOAT)
            return false;
        value = sqlite3_column_double(query.Handle(), column);
        return true;
    }
    bool Blob(const Statement& query, int column, const unsigned char*& data, std::size_t& size)
    {
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_BLOB)
            return false;
        data = static_cast<const unsigned char*>(sqlite3_column_blob(query.Handle(), column));
        const int bytes = sqlite3_column_bytes(query.Handle(), column);
        if (bytes < 0 || (data == nullptr && bytes != 0))
            return false;
        size = static_cast<std::size_t>(bytes);
        return Count(size);
    }
    bool Text(const Statement& query, int column, std::size_t limit, std::u16string& text)
    {
        if (sqlite3_column_type(query.Handle(), column) != SQLITE_TEXT)
            return false;
        const unsigned char* data = sqlite3_column_text(query.Handle(), column);
        const int bytes = sqlite3_column_bytes(query.Handle(), column);
        // A UTF-16 unit takes at most three bytes of UTF-8.
        if (data == nullptr || bytes < 0 || static_cast<std::size_t>(bytes) > limit * 3 ||
            !Count(static_cast<std::size_t>(bytes)))
            return false;
        return FromUtf8(data, static_cast<std::size_t>(bytes), text) && text.size() <= limit;
    }

    Database& mDatabase;
    DataFileContent& mContent;
    std::string mError;
    std::uint64_t mBytes = 0;
};

bool Pragma(Database& database, const char* sql, std::int64_t& value, std::string& error)
{
    Statement query(database, sql);
    if (!query.Ok() || sqlite3_step(query.Handle()) != SQLITE_ROW ||
        sqlite3_column_type(query.Handle(), 0) != SQLITE_INTEGER) {
        error = query.Message();
        return false;
    }
    value = sqlite3_column_int64(query.Handle(), 0);
    return true;
}

// SQLite's own check of its pages and records.
bool QuickCheck(Database& database, std::string& error)
{
    Statement query(database, "PRAGMA quick_check(1)");
    if (!query.Ok() || sqlite3_step(query.Handle()) != SQLITE_ROW) {
        error = query.Message();
        return false;
    }
    const unsigned char* answer = sqlite3_column_text(query.Handle(), 0);
    if (answer == nullptr || std::strcmp(reinterpret_cast<const char*>(answer), "ok") != 0) {
        error = answer != nullptr ? reinterpret_cast<const char*>(answer) : "its pages are not valid";
        return false;
    }
    return true;
}

LoadResult ReadFile(const std::string& native, const std::string& shown, DataFileContent& content, std::string& error)
{
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            error = "there is no data file at " + shown;
            return LoadResult::Missing;
        }
        error = shown + " cannot be read: " + SystemError(errno);
        return LoadResult::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        error = shown + " is no data file: " + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is no file");
        return LoadResult::Unreadable;
    }
    // The header first: SQLite takes an empty file for an empty database, and would make files
    // of its own beside one in write-ahead mode, which this store never writes.
    {
        unsigned char header[100] = {};
        int descriptor = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            error = shown + " cannot be read: " + SystemError(errno);
            return LoadResult::Unreadable;
        }
        ssize_t read = ::read(descriptor, header, sizeof(header));
        ::close(descriptor);
        if (read != static_cast<ssize_t>(sizeof(header)) || std::memcmp(header, "SQLite format 3", 16) != 0) {
            error = shown + " is no data file: it is no database";
            return LoadResult::Unreadable;
        }
        if (header[18] != 1 || header[19] != 1) {
            error = shown + " is no data file: its database is kept in another mode";
            return LoadResult::Unreadable;
        }
    }

    Database database;
    std::string detail;
    if (!database.Open(native, SQLITE_OPEN_READONLY, detail)) {
        error = shown + " cannot be read: " + detail;
        return LoadResult::Unreadable;
    }
    // Nothing in the file may run code of its own or grow past what a data file holds.
    sqlite3* handle = database.Handle();
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, static_cast<int>(Store::kSampleBytesLimit + 1024));
    database.Exec("PRAGMA cell_size_check = ON", detail);

    std::int64_t application = 0;
    std::int64_t version = 0;
    if (!Pragma(database, "PRAGMA application_id", application, detail) ||
        !Pragma(database, "PRAGMA user_version", version, detail)) {
        error = shown + " is damaged: " + detail;
        return LoadResult::Unreadable;
    }
    if (application != Store::kApplicationId) {
        error = shown + " is no data file: it is a database of another program";
        return LoadResult::Unreadable;
    }
    if (version > Store::kFormatVersion) {
        error = shown + " was saved in a newer format (" + std::to_string(version) + ") than this host reads";
        return LoadResult::Unreadable;
    }
    if (version < 1) {
        error = shown + " is damaged: it has no format version";
        return LoadResult::Unreadable;
    }
    // SQLite reads the bytes missing from a cut-off file as zeros, and would give them out as
    // data; bytes beyond the last page belong to no page.
    std::int64_t pageSize = 0;
    std::int64_t pageCount = 0;
    if (!Pragma(database, "PRAGMA page_size", pageSize, detail) ||
        !Pragma(database, "PRAGMA page_count", pageCount, detail)) {
        error = shown + " is damaged: " + detail;
        return LoadResult::Unreadable;
    }
    const std::int64_t size = static_cast<std::int64_t>(info.st_size);
    if (pageSize <= 0 || pageCount <= 0 || size != pageSize * pageCount) {
        error = shown + " is damaged: its size does not match its page count" +
                (size < pageSize * pageCount ? " (truncated?)" : " (bytes added after its last page?)");
        return LoadResult::Unreadable;
    }
    if (!QuickCheck(database, detail)) {
        error = shown + " is damaged: " + detail;
        return LoadResult::Unreadable;
    }

    DataFileContent loaded;
    Reader reader(database, loaded);
    if (!reader.Tables() || !reader.File() || !reader.Channels() || !reader.Blocks() || !reader.Samples() ||
        !reader.Comments() || !reader.Streams()) {
        error = shown + " is damaged: " + reader.Error();
        return LoadResult::Unreadable;
    }
    std::string problem = Problem(loaded);
    if (!problem.empty()) {
        error = shown + " is damaged: " + problem;
        return LoadResult::Unreadable;
    }
    content = std::move(loaded);
    return LoadResult::Loaded;
}

} // namespace

bool SqliteDataFileStore::Save(const std::u16string& path, const DataFileContent& content, std::string& error)
{
    const std::string shown = Utf16ToUtf8(path);
    const std::string failed = shown + " cannot be saved: ";
    try {
        if (path.empty()) {
            error = "a data file needs a path to be saved";
            return false;
        }
        std::string problem = Problem(content);
        if (!problem.empty()) {
            error = failed + problem;
            return false;
        }
        std::string detail;
        const std::string named = PlatformFiles::NativePath(path, detail);
        if (named.empty()) {
            error = failed + detail;
            return false;
        }
        // The new file takes the place of the file a link leads to, so that the link stays.
        const std::string native = LinkTarget(named, detail);
        if (native.empty()) {
            error = failed + detail;
            return false;
        }
        struct stat info {};
        if (::stat(native.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            error = failed + "something other than a file is there";
            return false;
        }
        const std::string folder = FolderOf(native);
        TemporaryFile temporary;
        if (Failing(SaveStep::Create) || !temporary.Create(folder, detail)) {
            error = failed + (detail.empty() ? "the new file could not be made" : detail);
            return false;
        }
        {
            Database database;
            bool written = database.Open(temporary.Path(), SQLITE_OPEN_READWRITE, detail) &&
                           WriteTables(database, content, detail);
            if (written && Failing(SaveStep::Write)) {
                written = false;
                detail = "writing failed";
            }
            if (!written || !database.Exec("COMMIT", detail) || !database.Close(detail)) {
                error = failed + "cannot write the new file: " + detail;
                return false;
            }
        }
        if (Failing(SaveStep::Sync) || !temporary.Sync(detail)) {
            error = failed + (detail.empty() ? "cannot write the new file to disk" : detail);
            return false;
        }
        if (Failing(SaveStep::Replace) || !temporary.Replace(native, detail)) {
            error = failed + (detail.empty() ? "cannot put the new file in place" : detail);
            return false;
        }
        SyncFolder(folder);
        return true;
    } catch (const std::exception& exception) {
        error = failed + exception.what();
        return false;
    }
}

DataFileStore::LoadResult SqliteDataFileStore::Load(const std::u16string& path, DataFileContent& content,
                                                    std::string& error)
{
    const std::string shown = Utf16ToUtf8(path);
    try {
        if (path.empty()) {
            error = "a data file needs a path to be opened";
            return LoadResult::Missing;
        }
        std::string problem;
        const std::string native = PlatformFiles::NativePath(path, problem);
        if (native.empty()) {
            error = "there is no data file at " + shown + ": " + problem;
            return LoadResult::Missing;
        }
        return ReadFile(native, shown, content, error);
    } catch (const std::exception& exception) {
        error = shown + " cannot be read: " + exception.what();
        return LoadResult::Unreadable;
    }
}

} // namespace Kymorex
