// Owners of an SQLite connection and of a statement prepared on it, released on every path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Kymorex {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // `native` is taken as a plain file name, also where SQLite would read it as a URI.
    bool Open(const std::string& native, int flags, std::string& error);
    // The statements made on it must be gone.
    bool Close(std::string& error);
    bool Exec(const char* sql, std::string& error);

    sqlite3* Handle() const { return mHandle; }
    // SQLite's message for the last call that failed on this connection.
    std::string Message() const;

private:
    sqlite3* mHandle = nullptr;
};

// Not Ok() when `sql` does not prepare; Message() says why.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, const char* sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool Ok() const { return mHandle != nullptr; }
    sqlite3_stmt* Handle() const { return mHandle; }
    std::string Message() const { return mDatabase.Message(); }

    // Runs an insert with what was bound, and makes the statement ready for the next row.
    bool Run(std::string& error);

    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    void Bind(int index, const std::string& text);
    // A blob; an empty one binds a zero-length blob, not a null.
    void Bind(int index, const void* data, std::size_t size);

private:
    SqliteDatabase& mDatabase;
    sqlite3_stmt* mHandle = nullptr;
};

} // namespace Kymorex
