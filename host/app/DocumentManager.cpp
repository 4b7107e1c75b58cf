/*
 * Keeps the list of open data files, one reference on each, and takes them through opening and
 * closing. New and Open check their input and meet in Add, which makes the file, lists it,
 * attaches its parts and posts the opened events. CloseDocument takes the file off the list,
 * closes it, posts the closed event and only then queues the last cleanup. Observers are told from
 * the event queue, whose tasks hold references to the manager and the file. NewDocument and
 * OpenDocument wrap New and Open for COM callers.
 */
#include "host/app/DocumentManager.h"

#include "host/api/HostIds.h"
#include "host/app/DocumentEnum.h"
#include "host/app/HeldReference.h"
#include "host/app/HostMessageIds.h"
#include "host/app/MemoryDataFileStore.h"
#include "host/framework/Guarded.h"
#include "host/framework/HOXFrameWork.h"
#include "host/framework/HostString.h"
#include "host/framework/Subject.h"
#include "platform/com/Stream.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/WideChar.h"

#include <algorithm>

namespace Kymorex {

namespace {

bool HasDataFileExtension(const std::u16string& path)
{
    const std::size_t length = wcslen16(kDataFileExtension);
    // The path must be longer than the extension: ".vyrkym" alone has 7 characters and fails,
    // while "a.vyrkym" has 8 and is compared from index 1.
    return path.size() > length && wcsicmp16(path.c_str() + path.size() - length, kDataFileExtension) == 0;
}

std::u16string FileNameOf(const std::u16string& path)
{
    std::size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool SameText(std::u16string_view a, std::u16string_view b)
{
    // Equal sizes are checked first, so the comparison stays inside both views, which need no
    // closing null.
    return a.size() == b.size() && wcsnicmp16(a.data(), b.data(), a.size()) == 0;
}

} // namespace

DocumentManager* DocumentManager::Create()
{
    return new DocumentManager;
}

DocumentManager::DocumentManager()
    : mSubject(
          Hox::Subject::Create(&Hox::HOXFrameWork::Instance().Observers(), static_cast<IKymoDocumentManager*>(this))),
      mStore(std::make_unique<MemoryDataFileStore>())
{
    // The device borrows a pointer to a member of this manager, so the destructor has to take it
    // back.
    mRecordingUnit->SetTimeline(&mTimeline);
}

DocumentManager::~DocumentManager()
{
    // The files were made with a reference to this manager, so they are closed while its members
    // still exist.
    CloseAll();
    mSubject->Release();
    // A data file's module may hold the device a little longer; the timeline goes now.
    mRecordingUnit->SetTimeline(nullptr);
    mRecordingUnit->Release();
}

HRESULT DocumentManager::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // IUnknown is answered through one fixed base: the two bases have different addresses, and COM
    // compares objects by this pointer.
    if (iid == IID_IUnknown || iid == IID_IKymoDocumentManager)
        *object = static_cast<IKymoDocumentManager*>(this);
    else if (iid == IID_ISubject)
        *object = static_cast<ISubject*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG DocumentManager::AddRef()
{
    return ++mReferences;
}

ULONG DocumentManager::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DocumentManager::NewDocument(LONG /*reserved*/, IUnknown** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    return Hox::Guarded([&] {
        DataDocument* made = nullptr;
        HRESULT hr = New({}, &made);
        // Identity adds no reference; the one that New took for its caller passes on to the COM
        // caller.
        if (SUCCEEDED(hr))
            *document = made->Identity();
        return hr;
    });
}

HRESULT DocumentManager::OpenDocument(IVYRString* path, IUnknown* /*reserved1*/, LONG /*reserved2*/,
                                      IUnknown** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    if (path == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        std::u16string text;
        if (!Hox::HostString::TextOf(path, text))
            return E_INVALIDARG;
        DataDocument* opened = nullptr;
        HRESULT hr = Open(text, &opened);
        if (SUCCEEDED(hr))
            *document = opened->Identity();
        return hr;
    });
}

HRESULT DocumentManager::GetDocumentCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(mDocuments.size());
    return S_OK;
}

HRESULT DocumentManager::EnumDocuments(IKymoDocumentEnum** documents)
{
    if (documents == nullptr)
        return E_POINTER;
    *documents = nullptr;
    return Hox::Guarded([&] {
        std::vector<IUnknown*> open;
        // These pointers carry no reference; the enumerator takes its own.
        for (DataDocument* document : mDocuments)
            open.push_back(document->Identity());
        *documents = DocumentEnum::Create(open);
        return S_OK;
    });
}

HRESULT DocumentManager::CloseDocument(IUnknown* document, LONG /*reserved*/)
{
    if (document == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        DataDocument* closing = Find(document);
        if (closing == nullptr)
            return E_INVALIDARG;
        // Off the list first, so that from here on lookups, the count and IsAnySampling no longer
        // see the file, while the manager's reference keeps it alive until the end.
        mDocuments.erase(std::find(mDocuments.begin(), mDocuments.end(), closing));
        closing->Close(false);
        mTimeline.Add(Utf16ToUtf8(closing->Title()) + ": closed");
        PostEvent(kEventDocumentClosed, closing);
        // The file's parts see the events posted until now, then they go; the queue's
        // reference keeps the file until then.
        auto held = HoldForQueue(closing);
        EventQueue::Post([held] { held->FinishClose(); });
        closing->Release(); // the manager's
        return S_OK;
    });
}

// The observers are kept by mSubject; this method and the three after it only forward to it.
HRESULT DocumentManager::QueryEvent(DWORD eventId)
{
    return mSubject->QueryEvent(eventId);
}

HRESULT DocumentManager::Attach(IObserver* observer)
{
    return mSubject->Attach(observer);
}

HRESULT DocumentManager::Detach(IObserver* observer)
{
    return mSubject->Detach(observer);
}

HRESULT DocumentManager::AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved)
{
    return mSubject->AttachForEvent(observer, eventId, reserved);
}

HRESULT DocumentManager::New(std::u16string title, DataDocument** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    if (title.size() > kPathLimit || title.find(u'\0') != std::u16string::npos)
        return E_INVALIDARG;
    // Only untitled files use up a number, and a closed file's number is not given again.
    if (title.empty())
        title = u"Data " + Utf8ToUtf16(std::to_string(++mNewCount));
    return Add({}, std::move(title), document);
}

HRESULT DocumentManager::Open(const std::u16string& path, DataDocument** document, std::string* reason)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    std::string unwanted;
    std::string& why = reason != nullptr ? *reason : unwanted;
    if (path.empty() || path.size() > kPathLimit || path.find(u'\0') != std::u16string::npos ||
        !HasDataFileExtension(path)) {
        why = "a data file's path ends in .vyrkym and holds at most " + std::to_string(kPathLimit) + " characters";
        return E_INVALIDARG;
    }
    // Looked up before the limit is checked, so a file that is already open is given even when 256
    // are.
    for (DataDocument* open : mDocuments) {
        if (SameText(open->Path(), path)) {
            open->AddRef();
            *document = open;
            return S_OK;
        }
    }
    // Add checks the limit too, but here it saves loading a file for nothing and gives the caller
    // a reason.
    if (mDocuments.size() >= kDocumentLimit) {
        why = std::to_string(kDocumentLimit) + " data files are open, as many as the host takes: close one first";
        return E_FAIL;
    }
    DataFileContent content;
    std::string error;
    const DataFileStore::LoadResult loaded = mStore->Load(path, content, error);
    if (loaded != DataFileStore::LoadResult::Loaded) {
        // A database's own messages may span lines; a reason is shown on one.
        why = OneLine(error);
        mTimeline.Add(Utf16ToUtf8(FileNameOf(path)) + ": not opened: " + why);
        return loaded == DataFileStore::LoadResult::Missing ? STG_E_FILENOTFOUND : STG_E_READFAULT;
    }
    return Add(path, {}, document, std::move(content));
}

HRESULT DocumentManager::Add(std::u16string path, std::u16string title, DataDocument** document,
                             DataFileContent content)
{
    if (mDocuments.size() >= kDocumentLimit)
        return E_FAIL;
    // Read before the path is moved away below.
    const bool created = path.empty();
    // With the room reserved, push_back cannot throw, which would leave the new file's only
    // reference without an owner.
    mDocuments.reserve(mDocuments.size() + 1);
    DataDocument* added = DataDocument::Create(*this, std::move(path), std::move(title), std::move(content));
    mDocuments.push_back(added); // the manager's reference
    mTimeline.Add(Utf16ToUtf8(added->Title()) + (created ? ": created" : ": opened"));
    added->AttachParts();
    const std::uint64_t identity = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(added->Identity()));
    added->PostEvent(kEventDocumentOpened, {identity, identity});
    PostEvent(kEventDocumentOpened, added);
    added->AddRef();
    *document = added;
    return S_OK;
}

void DocumentManager::PostEvent(DWORD eventId, DataDocument* document)
{
    // The queue holds both until the observers were told.
    auto manager = HoldForQueue(this);
    auto held = HoldForQueue(document);
    EventQueue::Post([manager, held, eventId] {
        // The file may be closed by the time this runs; its reference in the queue keeps the
        // address valid.
        const std::uint64_t identity = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(held->Identity()));
        const std::uint64_t record[2] = {identity, identity};
        manager->mSubject->Notify(eventId, record);
    });
}

DataDocument* DocumentManager::Find(IUnknown* document) const
{
    if (document == nullptr)
        return nullptr;
    IUnknown* identity = nullptr;
    if (FAILED(document->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || identity == nullptr)
        return nullptr;
    // The pointer is only compared, never followed, and the caller's own reference keeps the
    // object alive.
    identity->Release();
    for (DataDocument* open : mDocuments) {
        if (open->Identity() == identity)
            return open;
    }
    return nullptr;
}

DataDocument* DocumentManager::FindByName(std::u16string_view name) const
{
    const std::u16string_view extension(kDataFileExtension);
    for (DataDocument* open : mDocuments) {
        std::u16string_view title(open->Title());
        if (SameText(title, name))
            return open;
        // "Run1.vyrkym" has 11 characters; without the last 7 it leaves "Run1", which the name
        // "run1" matches. The first match in opening order wins.
        if (title.size() > extension.size() && SameText(title.substr(title.size() - extension.size()), extension) &&
            SameText(title.substr(0, title.size() - extension.size()), name))
            return open;
    }
    return nullptr;
}

std::vector<DataDocument*> DocumentManager::Documents() const
{
    // The list is a copy and stays unchanged when files are closed, but its pointers hold nothing.
    return mDocuments;
}

bool DocumentManager::IsAnySampling(const DataDocument* except) const
{
    return std::any_of(mDocuments.begin(), mDocuments.end(),
                       [except](const DataDocument* document) { return document != except && document->IsSampling(); });
}

void DocumentManager::ReportHardwareChanged()
{
    for (DataDocument* document : mDocuments)
        document->PostEvent(DocumentMessageId(kDocHardwareChanged), {});
}

void DocumentManager::CloseAll()
{
    std::vector<DataDocument*> closing;
    // The list is emptied before the first Close, so nothing called from there finds a half-closed
    // file. No event is posted, since the destructor runs this and a reference taken then could
    // not keep the manager alive.
    closing.swap(mDocuments);
    for (DataDocument* document : closing) {
        document->Close(true);
        document->Release();
    }
}

void DocumentManager::CloseEveryDocument()
{
    // CloseDocument erases from mDocuments and would break a running iterator, so the loop takes
    // the front entry until none is left.
    while (!mDocuments.empty())
        CloseDocument(mDocuments.front()->Identity(), 0);
}

void DocumentManager::ReleaseParts()
{
    for (DataDocument* document : mDocuments)
        document->ReleaseParts();
}

void DocumentManager::SetStore(std::unique_ptr<DataFileStore> store)
{
    // Null leaves the present store in place, because Store() and Open dereference mStore without
    // a check.
    if (store != nullptr)
        mStore = std::move(store);
}

} // namespace Kymorex
