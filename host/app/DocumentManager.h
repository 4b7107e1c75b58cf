// The host's document manager: its open data files. It makes new ones and opens saved ones
// through its data-file store, lists and closes them, and tells its observers
// when a data file was opened or closed (kEventDocumentOpened, kEventDocumentClosed, with the
// record {data file, data file}), as each data file tells its own observers too. The events
// are posted on the event queue and reach the observers when the host's loop runs.
#pragma once

#include "host/api/IKymoDocumentManager.h"
#include "host/api/ISubject.h"
#include "host/app/DataDocument.h"
#include "host/app/DataFileStore.h"
#include "host/app/RecordingUnitDevice.h"
#include "host/app/ReservedSlot.h"
#include "host/app/Timeline.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Hox {
class Subject;
}

namespace Kymorex {

inline constexpr char16_t kDataFileExtension[] = u".vyrkym";

class DocumentManager final : public IKymoDocumentManager, public ISubject {
public:
    static constexpr std::size_t kDocumentLimit = 256;
    static constexpr std::size_t kPathLimit = 32767;

    // A new manager with one reference, the creator's, keeping saved files in memory until it
    // is given another store.
    static DocumentManager* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    // A new data file, never saved, titled "Data n"; null on failure.
    HRESULT STDMETHODCALLTYPE NewDocument(LONG reserved, IUnknown** document) override;
    // The data file of the path: the one open already, or the one the store keeps under it.
    // Null and E_INVALIDARG for a path that is empty, too long or not a ".vyrkym" file;
    // STG_E_FILENOTFOUND when nothing is kept there, STG_E_READFAULT when what is there cannot
    // be read (the timeline says why), E_FAIL once kDocumentLimit files are open.
    HRESULT STDMETHODCALLTYPE OpenDocument(IVYRString* path, IUnknown* reserved1, LONG reserved2,
                                           IUnknown** document) override;
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
    KYMOREX_RESERVED_SLOT(18)
    HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) override;
    // Over the open data files as they are now, in the order they were opened.
    HRESULT STDMETHODCALLTYPE EnumDocuments(IKymoDocumentEnum** documents) override;
    KYMOREX_RESERVED_SLOT(21)
    KYMOREX_RESERVED_SLOT(22)
    KYMOREX_RESERVED_SLOT(23)
    KYMOREX_RESERVED_SLOT(24)
    // S_OK: closed (sampling stopped first). E_INVALIDARG for anything that is no open data
    // file of this manager.
    HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown* document, LONG reserved) override;

    // ISubject: the manager's observers.
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD eventId) override;
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE Detach(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved) override;

    // The host's side; each gives the document with one reference for the caller. New: an
    // empty title is "Data n". E_FAIL once kDocumentLimit files are open.
    HRESULT New(std::u16string title, DataDocument** document);
    // Open's results are OpenDocument's; on a failure `reason`, when given, says why on one line.
    HRESULT Open(const std::u16string& path, DataDocument** document, std::string* reason = nullptr);
    // A file of another type than data files, handed to the module class object that offers its
    // extension (IKymoFileImportClass::ImportFile with `flags`). E_INVALIDARG, with `reason`,
    // when no registered class takes the extension; otherwise what ImportFile answers.
    HRESULT Import(const std::u16string& path, LONG flags, std::string* reason = nullptr);
    // The open data file that `document` is an interface of; null for anything else.
    DataDocument* Find(IUnknown* document) const;
    // By title, or title without the extension, compared without regard to case.
    DataDocument* FindByName(std::u16string_view name) const;
    // In the order they were opened; no reference added.
    std::vector<DataDocument*> Documents() const;
    // Whether a data file other than `except` samples: the host has one recording unit.
    bool IsAnySampling(const DataDocument* except) const;
    // Document message kDocHardwareChanged to every open data file.
    void ReportHardwareChanged();
    // Closes every open data file, telling nobody: the manager goes.
    void CloseAll();
    // Closes every open data file as the user would, one after the other; the closings reach
    // the observers when the queue runs next.
    void CloseEveryDocument();
    // Lets every open data file go of the documents that modules made for it.
    void ReleaseParts();

    // The window that owns the host's message boxes about data files: the main window.
    void SetMessageOwner(HWND owner) { mMessageOwner = owner; }
    HWND MessageOwner() const { return mMessageOwner; }

    Timeline& History() { return mTimeline; }
    DataFileStore& Store() { return *mStore; }
    void SetStore(std::unique_ptr<DataFileStore> store);
    Hox::Subject& Events() { return *mSubject; }
    // The one recording unit's input device, where pods plug in.
    RecordingUnitDevice& RecordingUnit() { return *mRecordingUnit; }

private:
    DocumentManager();
    ~DocumentManager();

    HRESULT Add(std::u16string path, std::u16string title, DataDocument** document, DataFileContent content = {});
    void PostEvent(DWORD eventId, DataDocument* document);

    std::atomic<ULONG> mReferences{1};
    RecordingUnitDevice* mRecordingUnit = RecordingUnitDevice::Create();
    Hox::Subject* mSubject;
    Timeline mTimeline;
    std::unique_ptr<DataFileStore> mStore;
    std::vector<DataDocument*> mDocuments; // one reference each
    unsigned mNewCount = 0;
    HWND mMessageOwner = nullptr;
};

} // namespace Kymorex
