// damage PATH.vyrkym table NAME | damage PATH.vyrkym format N: the data file kept on disk at
// PATH loses a table, or claims a format version, as a file damaged or written by a newer host
// does; the host's next open of it meets that.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/WideChar.h"

#include <sqlite3.h>

#include <cctype>
#include <memory>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "damage PATH.vyrkym table NAME | damage PATH.vyrkym format N";
constexpr char kMeaning[] = "The data file kept on disk at PATH (a disk line first) loses its table NAME,\n"
                            "or claims to be of format version N, as a damaged file or a newer host's does.";
constexpr char kExample[] = "damage C:\\Rat 1.vyrkym table blocks\n"
                            "damage C:\\Rat 1.vyrkym format 2";
constexpr std::size_t kNewestFormat = 1000000;

// Both forms come down to one SQL statement, which Parse has built already; Run only finds the
// file and executes it.
class DamageStep final : public ScenarioStep {
public:
    DamageStep(std::string path, std::string sql) : mPath(std::move(path)), mSql(std::move(sql)) {}

    void Run(ScenarioContext& /*context*/) override
    {
        const std::string native = PlatformFiles::NativePath(Utf8ToUtf16(mPath));
        if (native.empty())
            throw ScenarioError("no file on disk is at " + mPath + ": keep its drive on disk first (disk C:)");
        sqlite3* raw = nullptr;
        // Without SQLITE_OPEN_CREATE a missing file is an error; with it, SQLite would make an
        // empty database at that path.
        const int opened = sqlite3_open_v2(native.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite can hand back a handle even when opening fails, and it must be closed too, so it
        // gets its owner before the result is looked at.
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
        char* error = nullptr;
        if (opened != SQLITE_OK || sqlite3_exec(database.get(), mSql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The reason comes from the statement's own message, else from the handle, else from
            // the bare result code when there is no handle. It is copied into a string before
            // sqlite3_free releases the message.
            std::string why = error != nullptr ? error : raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
            sqlite3_free(error);
            throw ScenarioError("the data file at " + mPath + " cannot be damaged so: " + why);
        }
    }

private:
    std::string mPath;
    std::string mSql;
};

// The name goes between double quotes in DROP TABLE, so a quote in it would end the identifier
// early; only letters, digits and _ get through, 1 to 64 of them.
bool IsTableName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 3)
        throw ScenarioError(std::string("usage: ") + kUsage);
    // The kind and value are the last two arguments and all before them is the path, which may
    // hold spaces: C:\Rat 1.vyrkym table blocks has four arguments, so what is 2 and the path is
    // made of the first two.
    const std::size_t what = line.ArgumentCount() - 2;
    const std::string& kind = line.Argument(what);
    const std::string& value = line.Argument(what + 1);
    const std::string path = line.TextBetween(0, what);
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
        throw ScenarioError("a data file is damaged on a drive kept on disk, such as C:\\Rat 1.vyrkym, got \"" + path +
                            "\"");
    if (kind == "table") {
        if (!IsTableName(value))
            throw ScenarioError("a table's name is letters, digits and _, got \"" + value + "\"");
        return std::make_unique<DamageStep>(path, "DROP TABLE \"" + value + "\"");
    }
    if (kind == "format")
        return std::make_unique<DamageStep>(path, "PRAGMA user_version = " +
                                                      std::to_string(ParseCount(value, kNewestFormat)));
    throw ScenarioError(std::string("usage: ") + kUsage);
}

const ScenarioCommandRegistration kRegistration("damage", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
