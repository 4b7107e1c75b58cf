/*
 * Wraps an SQLite connection and its prepared statements so that destructors free the handles. A
 * caller opens the connection, prepares a statement on it, binds values and calls Run once per
 * row. A statement keeps a reference to its database and reads its error texts from there, so the
 * database must outlive it.
 */
#include "host/app/SqliteHandles.h"

#include <sqlite3.h>

namespace Kymorex {

namespace {

// A name that SQLite takes as a plain file name even where it reads URIs.
std::string DatabaseName(const std::string& native)
{
    // "file:a.db" becomes "./file:a.db", which no longer starts with the URI scheme.
    return native.rfind("file:", 0) == 0 ? "./" + native : native;
}

} // namespace

SqliteDatabase::~SqliteDatabase()
{
    if (mHandle != nullptr)
        sqlite3_close_v2(mHandle);
}

bool SqliteDatabase::Open(const std::string& native, int flags, std::string& error)
{
    int result = sqlite3_open_v2(DatabaseName(native).c_str(), &mHandle, flags, nullptr);
    if (result == SQLITE_OK)
        return true;
    // A failed open usually still yields a handle, which carries the message and is closed by the
    // destructor; it is null when SQLite had no memory for one.
    error = mHandle != nullptr ? sqlite3_errmsg(mHandle) : sqlite3_errstr(result);
    return false;
}

bool SqliteDatabase::Close(std::string& error)
{
    // SQLite refuses this while statements remain; the handle is then kept, so Close can be tried
    // again.
    int result = sqlite3_close(mHandle);
    if (result != SQLITE_OK) {
        error = sqlite3_errmsg(mHandle);
        return false;
    }
    mHandle = nullptr;
    return true;
}

bool SqliteDatabase::Exec(const char* sql, std::string& error)
{
    if (sqlite3_exec(mHandle, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(mHandle);
    return false;
}

std::string SqliteDatabase::Message() const
{
    return sqlite3_errmsg(mHandle);
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql) : mDatabase(database)
{
    if (sqlite3_prepare_v2(database.Handle(), sql, -1, &mHandle, nullptr) != SQLITE_OK)
        mHandle = nullptr;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(mHandle);
}

bool SqliteStatement::Run(std::string& error)
{
    int result = sqlite3_step(mHandle);
    if (result != SQLITE_DONE) {
        error = Message();
        return false;
    }
    // A reset keeps the bindings, so they are cleared too: a parameter not bound for the next row
    // is NULL, not the last row's value.
    sqlite3_reset(mHandle);
    sqlite3_clear_bindings(mHandle);
    return true;
}

void SqliteStatement::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(mHandle, index, value);
}

void SqliteStatement::Bind(int index, double value)
{
    sqlite3_bind_double(mHandle, index, value);
}

void SqliteStatement::Bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go before Run.
    sqlite3_bind_text(mHandle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, const void* data, std::size_t size)
{
    // A null pointer would bind NULL.
    if (size == 0)
        sqlite3_bind_zeroblob(mHandle, index, 0);
    else
        sqlite3_bind_blob64(mHandle, index, data, size, SQLITE_TRANSIENT);
}

} // namespace Kymorex
