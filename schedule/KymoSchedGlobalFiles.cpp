// The engine's eight data-file rows: the host's data files join when they open and leave when
// they close, and the three records always carry the same rows afterwards.
#include "base/OStringStream.h"
#include "base/StringOut.h"
#include "host/api/ICustomDocument.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/ISubject.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/SchedMiniwinBase.h"

namespace KymoRecurra {

namespace {

// Keeps the engine's row table in step with the data files that the host opens and closes.
// AddDocument gives a file the first free row, names it by path or title and selects it when it is
// the only one open. RemoveDocument winds down what the file was doing, clears its row and moves
// the later rows up. A completed add or remove copies mFiles into the records in mEntries, because
// ShowPanel and StopRecording read the rows from there. The other methods answer from the rows or
// from the current document's recording control.
constexpr UINT kFileClosedCaptionId = 121;
constexpr UINT kFileClosedTextId = 122;

// The data file's full path; empty for a file never saved or without a file interface.
// `hasFile` tells the two apart.
VYR::String FullPath(IUnknown* document, bool* hasFile = nullptr)
{
    VYR::String path;
    ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(document, IID_IKymoDocumentFile);
    if (hasFile != nullptr)
        *hasFile = static_cast<bool>(file);
    if (file)
        file->GetPath(VYR::RepOut(path));
    return path;
}

// Answers -1 when the count cannot be had, so that the callers' tests for exactly one open file
// fail instead of passing by accident.
LONG OpenDocumentCount(IKymoDocumentManager* manager)
{
    LONG count = 0;
    if (manager == nullptr || FAILED(manager->GetDocumentCount(&count)))
        return -1;
    return count;
}

// The reference added here belongs to the caller. It keeps the text alive when the String passed
// in is a temporary, as with out.str() in GetSettingsText.
IVYRString* HandOut(const VYR::String& text)
{
    IVYRString* rep = text.Interface();
    rep->AddRef();
    return rep;
}

} // namespace

// Overwrites the whole row array of each record, so it has to run after the last change to mFiles;
// a change made only in a record's rows is lost.
void KymoSchedGlobal::CopyRowsToEntries()
{
    for (SchedSettingsEntry& entry : mEntries)
        entry.mFiles = mFiles;
}

// Open files that are not selected do not count: three open files with one selected row give 1.
HRESULT STDMETHODCALLTYPE KymoSchedGlobal::GetFileCount(LONG, LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    LONG used = 0;
    for (const SchedFileSlot& row : mFiles) {
        if (row.mSelected && row.mDocumentIface != nullptr)
            ++used;
    }
    *count = used;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE KymoSchedGlobal::GetSettingsText(LONG, IUnknown* document, IVYRString** text,
                                                           IVYRString** fileName)
{
    if (text == nullptr || fileName == nullptr)
        return E_POINTER;
    *text = nullptr;
    *fileName = nullptr;
    try {
        const SchedFileSlot* found = nullptr;
        for (const SchedFileSlot& row : mFiles) {
            // The row is found by pointer identity, so the caller must pass the same IUnknown that
            // AddDocument received.
            if (document != nullptr && row.mDocument == document) {
                found = &row;
                break;
            }
        }
        if (found == nullptr)
            return E_FAIL;

        // The values carry no names, so their position between the tabs is all that tells them
        // apart. Times go out as bare seconds, without their UTC offset.
        VYR::OStringStream out;
        const char16_t tab = u'\t';
        out << mRecordTime << tab << mElapsed << tab << mGap << tab << mCountdown << tab << mFromOn << tab
            << mForceEndTime << tab << mReadyForNext << tab << mRecordingActive << tab << mScheduleDay.mSeconds << tab
            << mStartTime.mSeconds << tab << mFromTime.mSeconds << tab << mToTime.mSeconds << tab
            << mRecordingEnd.mSeconds << tab << mForDays << tab << mBaselineOn << tab << mBaselineVolts;
        *text = HandOut(out.str());
        *fileName = HandOut(found->mPath);
        return S_OK;
    } catch (...) {
        // A text already handed out is taken back, so a call that fails leaves the caller nothing
        // to release.
        if (*text != nullptr) {
            (*text)->Release();
            *text = nullptr;
        }
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE KymoSchedGlobal::AddDocument(LONG, IUnknown* document)
{
    try {
        if (mDocManager == nullptr)
            return E_FAIL;
        const LONG openCount = OpenDocumentCount(mDocManager);

        // Weak from here on: the host keeps its data files alive while they are open.
        IKymoDocument* main = QueryAs<IKymoDocument>(document, IID_IKymoDocument).Get();
        // An object without the document interface is no data file; it is passed over with success
        // and takes no row.
        if (main == nullptr)
            return S_OK;

        for (const SchedFileSlot& row : mFiles) {
            if (row.mDocumentIface == main)
                return E_FAIL;
        }
        SchedFileSlot* free = nullptr;
        for (SchedFileSlot& row : mFiles) {
            // A row without a document can still be reserved for a path from a schedule file;
            // mHasPath keeps other files out of it.
            if (row.mDocument == nullptr && !row.mHasPath) {
                free = &row;
                break;
            }
        }
        if (free == nullptr)
            return E_FAIL;

        free->mDocument = document;
        free->mDocumentIface = main;
        // Only the schedule's own data files are watched: the end of sampling in any other
        // file must not stop or restart the schedule's recordings.
        if (ComPtr<ISubject> subject = QueryAs<ISubject>(document, IID_ISubject))
            subject->Attach(static_cast<IObserver*>(this));
        bool hasFile = false;
        free->mPath = FullPath(document, &hasFile);
        if (!hasFile)
            return E_FAIL;
        if (free->mPath.IsEmpty()) {
            // A file never saved goes by its title.
            ComPtr<ICustomDocument> custom = QueryAs<ICustomDocument>(document, IID_ICustomDocument);
            if (!custom)
                return E_FAIL;
            BSTR title = nullptr;
            custom->GetTitle(&title);
            free->mPath = VYR::String(title);
            SysFreeString(title);
        }

        // Only a file that is alone is selected by itself. With a count of 2, or -1 for a failed
        // count, it joins unselected.
        if (openCount == 1) {
            free->mSelected = true;
            // The first data file's hardware check must see that file.
            if (mCurrentDocument == nullptr)
                mCurrentDocument = main;
            OnHardwareChanged();
            PodDeselectTx(main);
            PodRemoteLow(main);
        }
        CopyRowsToEntries();
        // Still needed for a file that skipped the branch above, where the current document may
        // not have been set.
        if (mCurrentDocument == nullptr)
            mCurrentDocument = main;
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE KymoSchedGlobal::RemoveDocument(LONG, IUnknown* document)
{
    try {
        // The data file may go: nothing of it is held any longer.
        mRunner->ForgetControl();
        if (ComPtr<ISubject> subject = QueryAs<ISubject>(document, IID_ISubject))
            subject->Detach(static_cast<IObserver*>(this));
        // The current document is not owned, so the pointer is dropped here before the file can
        // go; a successor is picked from the selected rows at the end.
        if (ComPtr<IKymoDocument> main = QueryAs<IKymoDocument>(document, IID_IKymoDocument);
            main && main.Get() == mCurrentDocument)
            mCurrentDocument = nullptr;

        // Stays -1 when no row holds the document; the call then fails, but only after the panel
        // has been dealt with.
        int last = -1;
        for (int k = 0; k < static_cast<int>(kFileCount); ++k) {
            SchedFileSlot& row = mFiles[k];
            if (document == nullptr || row.mDocument != document)
                continue;
            last = k;
            int podCount = 0;
            if (row.mSelected && row.mDocumentIface != nullptr && !mActiveTxNumbers.empty() &&
                mProxy->GetHardwareCount(row.mDocumentIface, &podCount) && podCount > 0) {
                PodTxOff(mCurrentDocument, false);
                PodDeselectTx(row.mDocumentIface);
                PodRemoteLow(row.mDocumentIface);
            }
            // The stop must come before the row is cleared: StopRecording skips rows that are
            // unselected or have no document interface, and would leave this file recording.
            if (row.mSelected && OpenMiniwin() != nullptr) {
                StopRecording();
                StopSchedule(0);
                if (SchedMiniwinBase* panel = OpenMiniwin())
                    panel->Repaint();
                VYR::String text;
                VYR::String caption;
                LoadResourceString(text, GetModuleInstance(), kFileClosedTextId, true);
                LoadResourceString(caption, GetModuleInstance(), kFileClosedCaptionId, true);
                MessageBoxW(GetMessageBoxParent(), text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
            }
            // The path stays until the rows move up below.
            row.mSelected = false;
            row.mDocument = nullptr;
            row.mDocumentIface = nullptr;
            row.mHasPath = false;
        }

        bool anySelected = false;
        for (const SchedFileSlot& row : mFiles)
            anySelected = anySelected || row.mSelected;
        // A failed count is -1 and leaves the decision to anySelected alone.
        if ((OpenDocumentCount(mDocManager) == 1 || !anySelected) && mHostApp != nullptr) {
            if (mProxy->Miniwin() != nullptr) {
                StopRecording();
                mProxy->CloseMiniwin(0);
            }
            mProxy->ShowMiniwin(0, VARIANT_FALSE);
            mShowPanel = false;
            mPanelShown = false;
        }

        if (last < 0)
            return E_FAIL;
        // Closes the gap so that used rows keep their order. With eight rows and last = 2, rows 3
        // to 7 move to 2 to 6, and the final row is blanked because it would otherwise appear
        // twice.
        for (std::size_t k = static_cast<std::size_t>(last); k + 1 < kFileCount; ++k)
            mFiles[k] = mFiles[k + 1];
        mFiles[kFileCount - 1] = SchedFileSlot();
        CopyRowsToEntries();

        // Slot numbers collected before the move no longer fit. Showing the panel again rebuilds
        // them from the records, which is why the rows are copied first.
        if (OpenMiniwin() != nullptr)
            ShowPanel(mShowPanel);
        if (mCurrentDocument == nullptr) {
            for (const SchedFileSlot& row : mFiles) {
                if (row.mSelected && row.mDocumentIface != nullptr) {
                    mCurrentDocument = row.mDocumentIface;
                    break;
                }
            }
        }
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

// Answers false for every failure on the way, so false can also mean that the state could not be
// learned.
bool KymoSchedGlobal::IsSampling()
{
    if (mCurrentDocument == nullptr)
        return false;
    ComPtr<IKymoRecordingControl> control;
    if (FAILED(mCurrentDocument->GetRecordingControl(control.Out())) || !control)
        return false;
    VARIANT_BOOL sampling = VARIANT_FALSE;
    const HRESULT answered = control->IsSampling(nullptr, &sampling);
    return SUCCEEDED(answered) && sampling != VARIANT_FALSE;
}

} // namespace KymoRecurra
