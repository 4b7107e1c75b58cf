// Writing a data file's content into the tables of a new, empty database.
#pragma once

#include "host/app/DataFileContent.h"

#include <string>

namespace Kymorex {

class SqliteDatabase;

// Marks the database as a data file, makes its tables and fills them, all in one transaction
// that it leaves open: the caller commits once nothing else can fail. The content must keep
// to the rules of DataFileProblem. False with SQLite's reason when a step fails.
bool WriteDataFileTables(SqliteDatabase& database, const DataFileContent& content, std::string& error);

} // namespace Kymorex
