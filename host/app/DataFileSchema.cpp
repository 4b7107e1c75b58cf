/*
 * Holds the SQL that creates the six tables as one string, to be executed in a single call.
 */
#include "host/app/DataFileSchema.h"

namespace Kymorex {

// The CHECK on the primary key limits the file table to one row. In samples the pair of block and
// channel is the key, so a channel of a record has at most one blob. No foreign key ties samples
// to blocks.
const char kDataFileTables[] = R"(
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

} // namespace Kymorex
