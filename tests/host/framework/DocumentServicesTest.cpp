/*
 * Checks how the host makes its own part for a module's document and document class, and who owns
 * what afterwards. The fakes live on the stack and count references instead of deleting
 * themselves, so a test can read what the host side still holds. The document service calls the
 * document back while it makes the part, so the creator must hold a reference before the call. The
 * finished parts keep plain pointers to the module's objects without raising their counts, while
 * the caller owns the part it receives. The class part also answers command calls and keeps the
 * list of open documents.
 */
#include "FrameworkTestSupport.h"
#include "host/api/HostIds.h"
#include "host/api/IDocumentClass.h"
#include "host/api/IHOXDocumentClassService.h"
#include "host/api/IHOXDocumentService.h"
#include "host/framework/HostDocumentClassPart.h"
#include "host/framework/HostDocumentPart.h"

#include <gtest/gtest.h>

namespace {

// A module document as its base makes it: its count is raised while the host part is made, so
// a call back from the host part cannot destroy it. It counts the calls it gets.
class FakeDocument final : public IUnknown {
public:
    ULONG references = 0;
    int queries = 0;
    bool refuse = false;
    // Taken inside QueryInterface, because the count after the call no longer shows whether the
    // document was held during it.
    ULONG referencesDuringQuery = 0;
    bool destroyedTooEarly = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        ++queries;
        // Read before this method's own AddRef, so it shows just what was held when the call came
        // in.
        referencesDuringQuery = references;
        *object = nullptr;
        if (refuse || iid != IID_IUnknown)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Records that the count reached 0 instead of deleting, because the object is on the stack and
    // the test still has to read it.
    ULONG STDMETHODCALLTYPE Release() override
    {
        if (--references == 0)
            destroyedTooEarly = true;
        return references;
    }
};

ComPtr<IHOXDocumentService> DocumentService()
{
    return FrameworkService<IHOXDocumentService>(kServiceDocumentService, IID_IHOXDocumentService);
}

TEST(DocumentService, MakesTheHostPartAndCallsTheDocumentBackMeanwhile)
{
    FakeDocument document, documentClass, hostObject;
    // With this raise the callback takes the count from 1 to 2 and back to 1. Without it the count
    // would go 0, 1, 0, and a real document would be destroyed while its host part was being made.
    document.AddRef(); // the creating document's own raise

    IUnknown* raw = nullptr;
    ASSERT_EQ(DocumentService()->CreateHostDocument(&documentClass, &hostObject, &document, 1, &raw), S_OK);
    auto hostPart = ComPtr<IUnknown>::Adopt(raw);
    EXPECT_EQ(document.queries, 1);
    EXPECT_EQ(document.referencesDuringQuery, 1u);
    EXPECT_EQ(document.references, 1u); // the part keeps no reference: the document owns the part
    EXPECT_FALSE(document.destroyedTooEarly);
    EXPECT_EQ(documentClass.references, 0u);
    EXPECT_EQ(hostObject.references, 0u);

    // The static_cast relies on the part handing out the IUnknown of its IMessageHandler base; the
    // dynamic_cast then checks which class is behind it.
    auto* part = dynamic_cast<Hox::HostDocumentPart*>(static_cast<IMessageHandler*>(raw));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Document(), &document);
    EXPECT_EQ(part->DocumentClass(), &documentClass);
    EXPECT_EQ(part->HostObject(), &hostObject);
    EXPECT_EQ(part->Flag(), 1);

    // What the document passes on: its messages, which the host side leaves unhandled.
    IMessageHandler* handler = nullptr;
    ASSERT_EQ(hostPart->QueryInterface(IID_IMessageHandler, reinterpret_cast<void**>(&handler)), S_OK);
    EXPECT_EQ(handler->HandleMessage(nullptr), 0);
    IMessageHandler* root = nullptr;
    // A part with no parent is its own root, and it answers with a reference that has to be
    // released.
    EXPECT_EQ(handler->GetRoot(&root), S_OK);
    EXPECT_EQ(root, handler);
    root->Release();
    handler->Release();
    // A non-null start value makes the check for null meaningful: a failing query must clear the
    // output.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(hostPart->QueryInterface(IID_IDocumentClass, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

TEST(DocumentService, RefusesWithoutADocumentOrWhenTheDocumentRefuses)
{
    FakeDocument document;
    document.refuse = true;
    IUnknown* hostPart = reinterpret_cast<IUnknown*>(1);
    // The document's own refusal is passed on as the result, and the output is cleared although no
    // part was made.
    EXPECT_EQ(DocumentService()->CreateHostDocument(nullptr, nullptr, &document, 0, &hostPart), E_NOINTERFACE);
    EXPECT_EQ(hostPart, nullptr);
    hostPart = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(DocumentService()->CreateHostDocument(nullptr, nullptr, nullptr, 0, &hostPart), E_POINTER);
    EXPECT_EQ(hostPart, nullptr);
    EXPECT_EQ(DocumentService()->CreateHostDocument(nullptr, nullptr, &document, 0, nullptr), E_POINTER);
}

TEST(DocumentClassService, HostPartLeavesCommandsToTheModulesClassAndKeepsItsDocuments)
{
    ComPtr<IHOXDocumentClassService> service =
        FrameworkService<IHOXDocumentClassService>(kServiceDocumentClassService, IID_IHOXDocumentClassService);
    FakeDocument documentClass, first, second;
    IUnknown* raw = nullptr;
    ASSERT_EQ(service->CreateHostClass(&raw, &documentClass, 0), S_OK);
    auto hostPart = ComPtr<IUnknown>::Adopt(raw);
    EXPECT_EQ(documentClass.references, 0u);

    // The module asks the part's class interface for the command handler.
    IDocumentClass* asClass = nullptr;
    ASSERT_EQ(hostPart->QueryInterface(IID_IDocumentClass, reinterpret_cast<void**>(&asClass)), S_OK);
    auto classPart = ComPtr<IDocumentClass>::Adopt(asClass);
    // The handler is reached through the class interface, so both interfaces must be answered by
    // the part, each with a reference to adopt.
    IHOXCommandHandler* commands = nullptr;
    ASSERT_EQ(classPart->QueryInterface(IID_IHOXCommandHandler, reinterpret_cast<void**>(&commands)), S_OK);
    auto handler = ComPtr<IHOXCommandHandler>::Adopt(commands);
    // Non-zero answers, so the module's own table has its turn.
    EXPECT_EQ(handler->OnCommand(1), S_FALSE);
    EXPECT_EQ(handler->QueryCommandState(1, nullptr), S_FALSE);
    EXPECT_EQ(handler->InvokeCommand(1, 6, 0, 0), S_FALSE);

    EXPECT_EQ(classPart->AddDocument(&first), S_OK);
    EXPECT_EQ(classPart->AddDocument(&second), S_OK);
    // The repeated document is kept once: the first removal takes it out, the second finds nothing
    // and answers S_FALSE, and the list ends as just the second document.
    EXPECT_EQ(classPart->AddDocument(&first), S_OK);
    EXPECT_EQ(classPart->RemoveDocument(&first), S_OK);
    EXPECT_EQ(classPart->RemoveDocument(&first), S_FALSE);
    EXPECT_EQ(classPart->AddDocument(nullptr), E_POINTER);
    auto* part = dynamic_cast<Hox::HostDocumentClassPart*>(asClass);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Documents(), std::vector<IUnknown*>{&second});
    EXPECT_EQ(part->DocumentClass(), &documentClass);

    // Without a document class no part is made, and the output is cleared as in the document
    // service.
    raw = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(service->CreateHostClass(&raw, nullptr, 0), E_POINTER);
    EXPECT_EQ(raw, nullptr);
}

} // namespace
