// The host's document manager: the data files a test lists as open, in order, the count of
// open files it answers, and a subject the engine attaches to and detaches from.
// It lives in a fixture: reference counts are kept, nothing deletes itself.
#pragma once

#include "FakeComBasics.h"
#include "FakeSubject.h"
#include "host/api/IKymoDocumentEnum.h"
#include "host/api/IKymoDocumentManager.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ScheduleFakes {

class FakeDocumentList final : public IKymoDocumentEnum {
public:
    std::vector<IUnknown*> items;
    std::size_t next = 0;
    LONG references = 0;

    SCHEDULE_FAKE_NO_INTERFACES
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IUnknown** documents, ULONG* fetched) override
    {
        *fetched = 0;
        if (count == 0 || next >= items.size())
            return S_FALSE;
        documents[0] = items[next++];
        documents[0]->AddRef();
        *fetched = 1;
        return S_OK;
    }
};

class FakeDocumentManager final : public IKymoDocumentManager {
public:
    std::vector<IUnknown*> documents;
    std::optional<LONG> count; // what GetDocumentCount answers when set; else the files listed
    FakeDocumentList list;
    FakeSubject subject;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {{IID_IKymoDocumentManager, this}, {IID_ISubject, &subject}});
    }
    SCHEDULE_FAKE_COUNTING
    // The data files that OpenDocument finds by path, and the one NewDocument makes; each
    // joins the open files.
    std::map<std::u16string, IUnknown*> openable;
    IUnknown* created = nullptr;
    std::vector<std::u16string> opened; // the paths asked for, in order
    HRESULT STDMETHODCALLTYPE NewDocument(LONG, IUnknown** out) override
    {
        *out = created;
        if (created == nullptr)
            return E_NOTIMPL;
        documents.push_back(created);
        created->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OpenDocument(IVYRString* path, IUnknown*, LONG, IUnknown** out) override
    {
        *out = nullptr;
        opened.push_back(TextOf(path));
        auto found = openable.find(opened.back());
        if (found == openable.end())
            return E_FAIL;
        *out = found->second;
        documents.push_back(found->second);
        found->second->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* out) override
    {
        *out = count.value_or(static_cast<LONG>(documents.size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumDocuments(IKymoDocumentEnum** out) override
    {
        list.items = documents;
        list.next = 0;
        *out = &list;
        list.AddRef();
        return S_OK;
    }
    // What CloseDocument answers; a document closed with S_OK leaves the list.
    HRESULT closeAnswer = E_NOTIMPL;
    HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown* document, LONG) override
    {
        if (closeAnswer == S_OK)
            std::erase(documents, document);
        return closeAnswer;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOTS_3_TO_9 SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18) SCHEDULE_FAKE_SLOT(21)
    SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24)
    // clang-format on
};

} // namespace ScheduleFakes
