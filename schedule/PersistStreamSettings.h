// The schedule kept inside a data file: the host loads it when the file opens and saves it with
// the file. Loading also hands the selected record's active rows to the engine.
#pragma once

#include "base/InterfaceId.h"
#include "base/SimpleUnknownImp1.h"
#include "platform/com/PersistStream.h"
#include "schedule/SchedSettingsEntry.h"

#include <cstdint>
#include <vector>

template <> struct InterfaceId<IPersistStream> {
    static constexpr const IID& value = IID_IPersistStream;
};

namespace KymoRecurra {

class Document;

class PersistStreamSettings : public SimpleUnknownImp1<IPersistStream, 0> {
public:
    // The records a data file gets when it has none of its own.
    static constexpr std::size_t kDefaultEntryCount = 3;

    // Starts without a reference; the owner takes the first.
    explicit PersistStreamSettings(Document* owner) noexcept : mOwner(owner) {}

    // IPersist
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override; // 3
    // IPersistStream
    HRESULT STDMETHODCALLTYPE IsDirty() override; // 4
    // S_OK when the stream was read whole (or was empty). A stream that ends early, holds an
    // inconsistent string or bit set or a count out of range answers a failure: the records
    // read to their end stay, and with none the three defaults take their place.
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override; // 5
    // S_OK only when every byte reached the stream; the host then keeps the stream it had.
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override; // 6
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;       // 7

    // The host may keep the stream after its document is gone; from then on it answers
    // without the document.
    void DetachOwner() noexcept { mOwner = nullptr; }
    // Appends three default records (type tag 0).
    void AppendDefaultEntries();

    Document* mOwner; // not counted
    bool mLoaded = false;
    bool mDirty = false;
    std::vector<SchedSettingsEntry> mEntries;
    bool mMonitorMode = false;
    std::int32_t mSelectedEntry = 0;

protected:
    ~PersistStreamSettings() override = default;
};

} // namespace KymoRecurra
