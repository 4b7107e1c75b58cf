/*
 * Keeps preference values in memory, in the order first written, with an index from case-folded
 * path to position, and mirrors them to a file. Create fills the store through Put; afterwards
 * Write checks a value, puts it under the lock and saves the whole file at once. OpenKey copies
 * the matching values into a PreferenceKey, so that a reader is untouched by later writes. The
 * lock guards the values, the index and the save flags; Put and Save rely on their caller to hold
 * it, except while Create still has the store to itself.
 */
#include "host/app/PreferenceStore.h"

#include "host/app/PreferenceKey.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WideChar.h"

#include <cstdio>
#include <cstdlib>

namespace Kymorex {

namespace {

// Folds unit by unit, so the length stays the same. Both the entries of mIndex and the lookups
// have to go through it.
std::u16string Folded(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& unit : folded)
        unit = towupper16(unit);
    return folded;
}

// Uses the same folding as Folded, so OpenKey and mIndex agree on which paths are equal, but makes
// no copies.
bool SameFolded(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (towupper16(a[i]) != towupper16(b[i]))
            return false;
    }
    return true;
}

void Tell(const std::string& file, const std::string& what)
{
    std::fprintf(stderr, "kymorex: preferences %s: %s\n", file.c_str(), what.c_str());
}

// An unset, empty or relative value gives null, so DefaultFile moves on to its next choice.
const char* AbsoluteFolder(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

} // namespace

std::string PreferenceStore::DefaultFile()
{
    if (const char* config = AbsoluteFolder("XDG_CONFIG_HOME"))
        return std::string(config) + "/kymorex/preferences";
    if (const char* home = AbsoluteFolder("HOME"))
        return std::string(home) + "/.config/kymorex/preferences";
    return {};
}

PreferenceStore::PreferenceStore(std::string file) : mFile(std::move(file)) {}

PreferenceStore* PreferenceStore::Create(const std::string& file)
{
    PreferenceStore* store = new PreferenceStore(file);
    // Without a file nothing is loaded, and Save later answers true without writing.
    if (file.empty())
        return store;
    PreferenceFile::Contents contents;
    std::string error;
    switch (PreferenceFile::Load(file, contents, error)) {
    case PreferenceFile::LoadResult::Missing:
        break;
    case PreferenceFile::LoadResult::Unreadable:
        // From here on Save refuses, so Write keeps each new value in memory but answers
        // STG_E_WRITEFAULT.
        store->mWritable = false;
        Tell(file, "cannot be read (" + error + "); changes are kept for this run only");
        break;
    case PreferenceFile::LoadResult::Loaded:
        for (const std::string& note : contents.notes)
            Tell(file, note);
        // A repeated path keeps its later text, as if the lines had been written in order.
        for (PreferenceValue& value : contents.values)
            store->Put(std::move(value));
        break;
    }
    return store;
}

HRESULT PreferenceStore::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoPreferenceStore) {
        *object = static_cast<IKymoPreferenceStore*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG PreferenceStore::AddRef()
{
    return ++mReferences;
}

ULONG PreferenceStore::Release()
{
    // The count is copied first because the member is gone after the delete.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// Finds the path by its folded form and replaces its text, or appends a new value. Values are
// never removed or reordered, so the positions in mIndex stay valid. A full store still accepts
// new text for a path it already has.
PreferenceStore::PutResult PreferenceStore::Put(PreferenceValue value)
{
    std::u16string folded = Folded(value.path);
    const auto found = mIndex.find(folded);
    if (found != mIndex.end()) {
        // The path keeps the spelling it was first written with.
        std::u16string& text = mValues[found->second].text;
        if (text == value.text)
            return PutResult::Unchanged;
        text = std::move(value.text);
        return PutResult::Changed;
    }
    if (mValues.size() >= PreferenceFile::kMaxValues)
        return PutResult::Full;
    mValues.push_back(std::move(value));
    mIndex.emplace(std::move(folded), mValues.size() - 1);
    return PutResult::Changed;
}

bool PreferenceStore::Save()
{
    if (mFile.empty()) {
        mUnsaved = false;
        return true;
    }
    // mUnsaved stays set, so Flush goes on answering false for a file that could not be read.
    if (!mWritable)
        return false;
    std::string error;
    if (!PreferenceFile::Save(mFile, PreferenceFile::Format(mValues), error)) {
        // Once for a run of failures: a shutdown writes several values in a row.
        if (!mToldFailure)
            Tell(mFile, "cannot be written (" + error + "); the previous file stays");
        mToldFailure = true;
        return false;
    }
    mUnsaved = false;
    // A success ends the run of failures, so the next failure is told again.
    mToldFailure = false;
    return true;
}

HRESULT PreferenceStore::WriteValue(IVYRString* path, IVYRString* text)
{
    if (path == nullptr || text == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        std::u16string pathText;
        std::u16string valueText;
        if (!Hox::HostString::TextOf(path, pathText) || !Hox::HostString::TextOf(text, valueText))
            return E_INVALIDARG;
        return Write(pathText, valueText);
    });
}

HRESULT PreferenceStore::Write(std::u16string_view path, std::u16string_view text)
{
    return Hox::Guarded([&] {
        PreferenceValue value{std::u16string(path), std::u16string(text)};
        // The bound applies to the escaped line, not to the characters: each "%" in the text takes
        // three bytes. Without it the store could save a line that Parse would skip at the next
        // start.
        if (!PreferenceFile::IsValuePath(value.path) ||
            PreferenceFile::Line(value).size() > PreferenceFile::kMaxLineBytes)
            return E_INVALIDARG;
        std::lock_guard guard(mLock);
        switch (Put(std::move(value))) {
        case PutResult::Unchanged:
            // The same text again does not touch the file. If an earlier save failed, mUnsaved is
            // still set and Flush will retry.
            return S_OK;
        case PutResult::Full:
            return STG_E_MEDIUMFULL;
        case PutResult::Changed:
            break;
        }
        // Set before the attempt, so that a failed save stays marked; Save clears it on success.
        mUnsaved = true;
        return Save() ? S_OK : STG_E_WRITEFAULT;
    });
}

// Scans all values, as keys exist only as prefixes of value paths. For vyr\Recurra, the value
// vyr\Recurra\record is listed as "record"; vyr\Recurra\Sub\x only proves that the key exists;
// vyr\Recurra2\x does not match, because "2" follows the prefix where a backslash must. A key that
// has only keys below it opens with no values, and an empty path finds nothing.
HRESULT PreferenceStore::OpenKey(IVYRString* path, IKymoPreferenceKey** key)
{
    if (key == nullptr)
        return E_POINTER;
    *key = nullptr;
    if (path == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        std::u16string keyPath;
        if (!Hox::HostString::TextOf(path, keyPath))
            return E_INVALIDARG;
        bool exists = false;
        PreferenceKey::Values values;
        {
            std::lock_guard guard(mLock);
            for (const PreferenceValue& value : mValues) {
                // Present in each stored path, since Parse and Write both refuse a path that fails
                // IsValuePath.
                const std::size_t slash = value.path.rfind(u'\\');
                const std::u16string_view valueKey = std::u16string_view(value.path).substr(0, slash);
                if (keyPath.empty() || valueKey.size() < keyPath.size() ||
                    !SameFolded(valueKey.substr(0, keyPath.size()), keyPath))
                    continue;
                if (valueKey.size() == keyPath.size()) {
                    exists = true;
                    values.emplace_back(value.path.substr(slash + 1), value.text);
                } else if (valueKey[keyPath.size()] == u'\\') {
                    exists = true; // a key below it
                }
            }
        }
        if (!exists)
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *key = PreferenceKey::Create(std::move(values));
        return S_OK;
    });
}

bool PreferenceStore::Flush()
{
    std::lock_guard guard(mLock);
    return !mUnsaved || Save();
}

std::optional<std::u16string> PreferenceStore::Value(std::u16string_view path) const
{
    std::lock_guard guard(mLock);
    const auto found = mIndex.find(Folded(path));
    if (found == mIndex.end())
        return std::nullopt;
    return mValues[found->second].text;
}

std::vector<PreferenceValue> PreferenceStore::Values() const
{
    // Returns a copy, so the caller can go through it without the lock.
    std::lock_guard guard(mLock);
    return mValues;
}

} // namespace Kymorex
