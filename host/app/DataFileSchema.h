// The tables of a data file in its SQLite database, format 1.
#pragma once

namespace Kymorex {

// The statements that make the tables in an empty database. STRICT keeps a value of another
// type out; every count and size is checked again when a file is read, as a file may come
// from anywhere.
extern const char kDataFileTables[];

// The names of those tables, each of which a data file must have.
inline constexpr const char* kDataFileTableNames[] = {"file", "channels", "blocks", "samples", "comments", "streams"};

} // namespace Kymorex
