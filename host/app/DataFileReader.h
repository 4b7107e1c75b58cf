// Reading a data file's tables into its content, every value's type, range and size checked
// before it is used.
#pragma once

#include "host/app/DataFileContent.h"

#include <string>

namespace Kymorex {

class SqliteDatabase;

// Fills `content` from the tables of an open data file, in their order: the file's
// properties, channels, records, their samples, comments and module streams. False, with the
// reason in `error` (it follows "is damaged: "), at the first table that is missing, no plain
// table, or holds a row that is not valid; `content` is then partly filled. What it reads is
// bounded by the limits of SqliteDataFileStore; DataFileProblem checks the whole afterwards.
bool ReadDataFileTables(SqliteDatabase& database, DataFileContent& content, std::string& error);

} // namespace Kymorex
