/*
 * Moves the schedule records between the host's stream and memory, with the byte layout left to
 * SettingsStreamFormat. Load fills the members and hands active slots and transmitter numbers to
 * the engine behind SchedGlobal; Save writes the members with the engine's current transmitter
 * numbers, not those last loaded. Both turn exceptions into an HRESULT, as none may cross a COM
 * call.
 */
#include "schedule/PersistStreamSettings.h"

#include "base/StorageBinIStreamLite.h"
#include "base/StorageBinOStreamLite.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/RecurraGuids.h"
#include "schedule/Document.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/SettingsStreamFormat.h"

namespace KymoRecurra {

void PersistStreamSettings::AppendDefaultEntries()
{
    for (std::size_t i = 0; i < kDefaultEntryCount; ++i)
        mEntries.emplace_back(kHwTypeNone);
}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::GetClassID(CLSID* clsid)
{
    if (clsid == nullptr)
        return E_POINTER;
    *clsid = RecurraGUID;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::IsDirty()
{
    // S_FALSE also passes SUCCEEDED, so a caller must compare with S_OK.
    return mDirty ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::Load(IStream* stream)
{
    mLoaded = true;
    mDirty = false;
    HRESULT result = S_OK;
    try {
        // Read into a local: an exception from the reader leaves the members untouched, while a
        // returned failure still delivers the records it put there.
        SettingsStreamContent content;
        {
            StorageBinIStreamLite in(stream);
            result = SettingsStreamFormat::Read(in, content);
        }
        mEntries = std::move(content.entries);
        mMonitorMode = content.monitorMode;
        mSelectedEntry = content.selectedEntry;
        KymoSchedGlobal& engine = SchedGlobal();
        if (content.hasActiveLists) {
            engine.mActiveSlots = std::move(content.activeSlots);
            engine.mActiveTxNumbers = std::move(content.activeTxNumbers);
        }
    } catch (...) {
        result = HResultFromException();
    }
    try {
        // A damaged stream must not leave the data file without a schedule.
        if (FAILED(result) && mEntries.empty()) {
            // Only a failed load gets defaults; a successful read that yields no records leaves
            // the list empty.
            AppendDefaultEntries();
            mSelectedEntry = 0;
        }
        if (mOwner != nullptr && mOwner->HostDocument() != nullptr)
            SchedGlobal().mRecordingActive = false;
    } catch (...) {
        // An earlier failure from reading is the one reported.
        if (SUCCEEDED(result))
            result = HResultFromException();
    }
    return result;
}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::Save(IStream* stream, BOOL clearDirty)
{
    try {
        const KymoSchedGlobal& engine = SchedGlobal();
        // One transmitter per active row, as the engine keeps both lists the same length.
        std::vector<std::int32_t> activeTxNumbers(engine.mActiveSlots.size(), 0);
        // With three slots and numbers {5, 7} this gives {5, 7, 0}; surplus numbers are dropped.
        for (std::size_t i = 0; i < activeTxNumbers.size() && i < engine.mActiveTxNumbers.size(); ++i)
            activeTxNumbers[i] = engine.mActiveTxNumbers[i];

        StorageBinOStreamLite out(stream);
        SettingsStreamFormat::Write(out, mEntries, mMonitorMode, mSelectedEntry, activeTxNumbers);
        // The last bytes go out here; a failure must reach the host so that it keeps the
        // stream it had.
        const HRESULT result = out.Close();
        if (FAILED(result))
            return result;
        // Cleared only after Close succeeds, so a failed save keeps its dirty state.
        if (clearDirty)
            mDirty = false;
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::GetSizeMax(ULARGE_INTEGER* size)
{
    if (size != nullptr)
        size->QuadPart = 0;
    return E_NOTIMPL;
}

} // namespace KymoRecurra
