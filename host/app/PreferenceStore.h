// The host's preference store: text values by full path (key path, backslash, value name),
// compared without regard to case as Windows keys are, and kept in a PreferenceFile.
//
// The file is read when the store is made, that is when the host starts. Every change is
// written through at once, so that a host that ends abruptly keeps what it was told; a change
// whose write failed stays in memory, and Flush, which the host calls when it shuts down,
// tries again. A file that is there but cannot be read is never written over.
#pragma once

#include "host/api/IKymoPreferenceStore.h"
#include "host/app/PreferenceFile.h"
#include "host/app/ReservedSlot.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kymorex {

class PreferenceStore final : public IKymoPreferenceStore {
public:
    // $XDG_CONFIG_HOME/kymorex/preferences, else $HOME/.config/kymorex/preferences; empty
    // when neither is set to an absolute folder.
    static std::string DefaultFile();

    // A new store with one reference, the caller's, holding what `file` holds. An empty name
    // keeps the values in memory only. Damaged lines are told on stderr.
    static PreferenceStore* Create(const std::string& file);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // E_INVALIDARG for a path that names no value or a line beyond the file's bound,
    // STG_E_MEDIUMFULL for a new value beyond its count, STG_E_WRITEFAULT when the file could
    // not be written (the value is kept for this run).
    HRESULT STDMETHODCALLTYPE WriteValue(IVYRString* path, IVYRString* text) override; // 3
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    // The key and its values as they are now; when no value lies in it or below it, the key
    // is null and the answer HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND).
    HRESULT STDMETHODCALLTYPE OpenKey(IVYRString* path, IKymoPreferenceKey** key) override; // 11

    // WriteValue for the host's own values, with the same answers.
    HRESULT Write(std::u16string_view path, std::u16string_view text);

    // Writes the file when a change has not reached it. True when the file holds every value
    // (or there is no file).
    bool Flush();

    const std::string& File() const { return mFile; }
    std::optional<std::u16string> Value(std::u16string_view path) const;
    // Every value, in the order first written.
    std::vector<PreferenceValue> Values() const;

private:
    explicit PreferenceStore(std::string file);
    ~PreferenceStore() = default;

    enum class PutResult { Unchanged, Changed, Full };

    // Both with the lock held.
    PutResult Put(PreferenceValue value);
    bool Save();

    std::atomic<ULONG> mReferences{1};
    const std::string mFile;
    // False when the file is there but could not be read: what it holds is not ours to drop.
    bool mWritable = true;
    bool mUnsaved = false;
    bool mToldFailure = false;
    mutable std::mutex mLock;
    std::vector<PreferenceValue> mValues;                   // in the order first written
    std::unordered_map<std::u16string, std::size_t> mIndex; // folded path -> mValues
};

} // namespace Kymorex
