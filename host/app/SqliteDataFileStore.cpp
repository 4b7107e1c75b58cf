/*
 * Saves and loads data files as single SQLite databases. A save checks the content, builds a
 * complete database in a temporary file, closes and syncs it, and then puts it in the target's
 * place. A load goes from cheap checks to costly ones: file type, raw header, format marks, size,
 * SQLite's page check, then the tables and the same content rules that a save applies. Failures
 * come back as a result with a readable reason in the error text.
 */
#include "host/app/SqliteDataFileStore.h"

#include "host/app/DataFileReader.h"
#include "host/app/DataFileRules.h"
#include "host/app/DataFileWriter.h"
#include "host/app/LinkTarget.h"
#include "host/app/SqliteHandles.h"
#include "host/app/SystemErrorText.h"
#include "host/app/TemporaryFile.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/WideChar.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Kymorex {

namespace {

using LoadResult = DataFileStore::LoadResult;
using Store = SqliteDataFileStore;

bool Pragma(SqliteDatabase& database, const char* sql, std::int64_t& value, std::string& error)
{
    SqliteStatement query(database, sql);
    // The column type is checked because SQLite would otherwise convert another type to a number
    // without complaint.
    if (!query.Ok() || sqlite3_step(query.Handle()) != SQLITE_ROW ||
        sqlite3_column_type(query.Handle(), 0) != SQLITE_INTEGER) {
        error = query.Message();
        return false;
    }
    value = sqlite3_column_int64(query.Handle(), 0);
    return true;
}

// SQLite's own check of its pages and records.
bool QuickCheck(SqliteDatabase& database, std::string& error)
{
    // The argument 1 stops the check at the first problem; a sound database answers with the
    // single row "ok".
    SqliteStatement query(database, "PRAGMA quick_check(1)");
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

// The native path is used for file access and the shown one for messages, so errors name the path
// as the caller gave it. The content is assigned at the very end, so a failed load leaves the
// caller's content as it was.
LoadResult ReadFile(const std::string& native, const std::string& shown, DataFileContent& content, std::string& error)
{
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        // ENOTDIR means that a part of the path is a file rather than a folder, so nothing can
        // exist there and it counts as missing too.
        if (errno == ENOENT || errno == ENOTDIR) {
            error = "there is no data file at " + shown;
            return LoadResult::Missing;
        }
        error = shown + " cannot be read: " + SystemErrorText(errno);
        return LoadResult::Unreadable;
    }
    // Comes before the open below, since opening a named pipe for reading would wait for a writer.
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
            error = shown + " cannot be read: " + SystemErrorText(errno);
            return LoadResult::Unreadable;
        }
        ssize_t read = ::read(descriptor, header, sizeof(header));
        ::close(descriptor);
        // The 16 bytes compared are the 15 characters and their closing zero, which belongs to
        // SQLite's file signature. A file shorter than the 100-byte header is refused here as
        // well.
        if (read != static_cast<ssize_t>(sizeof(header)) || std::memcmp(header, "SQLite format 3", 16) != 0) {
            error = shown + " is no data file: it is no database";
            return LoadResult::Unreadable;
        }
        // These bytes hold the write and read versions of the file format: 1 stands for a rollback
        // journal, 2 for write-ahead logging.
        if (header[18] != 1 || header[19] != 1) {
            error = shown + " is no data file: its database is kept in another mode";
            return LoadResult::Unreadable;
        }
    }

    SqliteDatabase database;
    std::string detail;
    if (!database.Open(native, SQLITE_OPEN_READONLY, detail)) {
        error = shown + " cannot be read: " + detail;
        return LoadResult::Unreadable;
    }
    // Nothing in the file may run code of its own or grow past what a data file holds.
    sqlite3* handle = database.Handle();
    // Set before the first query, so that they already hold when SQLite reads the file's schema.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // SQLite applies this limit to a whole row as well as to a single value, so the extra 1024
    // bytes leave room for the other columns beside a sample blob of the full 64 MiB.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, static_cast<int>(Store::kSampleBytesLimit + 1024));
    database.Exec("PRAGMA cell_size_check = ON", detail);

    std::int64_t application = 0;
    std::int64_t version = 0;
    if (!Pragma(database, "PRAGMA application_id", application, detail) ||
        !Pragma(database, "PRAGMA user_version", version, detail)) {
        error = shown + " is damaged: " + detail;
        return LoadResult::Unreadable;
    }
    // Tested before the version, because user_version is free for any program to use and tells
    // something only in a file of this host. A database that never set its application id reads as
    // 0 and is refused here.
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
    // With pages of 4096 bytes and a count of 10 the file must have exactly 40960 bytes; 40000 is
    // reported as truncated, 41000 as having bytes added.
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
    if (!ReadDataFileTables(database, loaded, detail)) {
        error = shown + " is damaged: " + detail;
        return LoadResult::Unreadable;
    }
    // Tables that read well can still hold content that breaks the rules, so the loaded content
    // passes the check that Save uses.
    std::string problem = DataFileProblem(loaded);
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
        // Done before anything is made on disk, so refused content costs no temporary file.
        std::string problem = DataFileProblem(content);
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
        // A failing stat is let through, as it is the normal case for a new file. Something that
        // exists but is no regular file, such as a folder or a device, must not be replaced.
        if (::stat(native.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            error = failed + "something other than a file is there";
            return false;
        }
        TemporaryFile temporary;
        // The new file is made in the target's own folder, because a rename cannot cross file
        // systems. A step chosen with FailSaveAt skips the real call, which then fills in no
        // detail, hence the fallback text here and in the steps below.
        if (Failing(SaveStep::Create) || !temporary.Create(NativeFolderOf(native), detail)) {
            error = failed + (detail.empty() ? "the new file could not be made" : detail);
            return false;
        }
        {
            // The inner scope ends the database's life before the file is synced and moved.
            SqliteDatabase database;
            bool written = database.Open(temporary.Path(), SQLITE_OPEN_READWRITE, detail) &&
                           WriteDataFileTables(database, content, detail);
            // Strikes after the tables are written but before COMMIT, so a test gets a save broken
            // off with its transaction still open.
            if (written && Failing(SaveStep::Write)) {
                written = false;
                detail = "writing failed";
            }
            // The tables are written inside a transaction that is still open here. Closing is
            // checked like the commit, and the first step to fail ends the chain with its own
            // detail.
            if (!written || !database.Exec("COMMIT", detail) || !database.Close(detail)) {
                error = failed + "cannot write the new file: " + detail;
                return false;
            }
        }
        // Syncing must come before the replacement: otherwise a crash could leave the target's
        // name on a file whose data never reached the disk.
        if (Failing(SaveStep::Sync) || !temporary.Sync(detail)) {
            error = failed + (detail.empty() ? "cannot write the new file to disk" : detail);
            return false;
        }
        if (Failing(SaveStep::Replace) || !temporary.Replace(native, detail)) {
            error = failed + (detail.empty() ? "cannot put the new file in place" : detail);
            return false;
        }
        // From here on the target's name leads to the new file.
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
        // A path that cannot be turned into a native one counts as missing, not as unreadable,
        // since no file can be there for this host.
        if (native.empty()) {
            error = "there is no data file at " + shown + ": " + problem;
            return LoadResult::Missing;
        }
        return ReadFile(native, shown, content, error);
    } catch (const std::exception& exception) {
        // Exceptions such as std::bad_alloc from a large file become an Unreadable result, so the
        // caller has one way to handle failure.
        error = shown + " cannot be read: " + exception.what();
        return LoadResult::Unreadable;
    }
}

} // namespace Kymorex
